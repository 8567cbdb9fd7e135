// The local host's network addresses, by resolving its own name.
#include <winsock.h>

#include <cstring>

#include "host/win32/Win32Host.h"

namespace kestro {

namespace {

// The sockets library is started for one query and cleaned up after it.
class SocketsSession {
public:
    SocketsSession() {
        WSADATA data;
        started_ = WSAStartup(MAKEWORD(1, 1), &data) == 0;
    }
    ~SocketsSession() {
        if (started_) WSACleanup();
    }
    SocketsSession(const SocketsSession&) = delete;
    SocketsSession& operator=(const SocketsSession&) = delete;

    bool started() const { return started_; }

private:
    bool started_ = false;
};

}  // namespace

std::vector<std::string> Win32Host::LocalAddresses() {
    std::vector<std::string> addresses;
    SocketsSession sockets;
    if (!sockets.started()) return addresses;
    char name[256];
    if (gethostname(name, sizeof name) != 0) return addresses;
    const hostent* host = gethostbyname(name);
    if (!host || host->h_addrtype != AF_INET) return addresses;
    for (char** entry = host->h_addr_list; *entry; ++entry) {
        in_addr address;
        memcpy(&address, *entry, sizeof address);
        // inet_ntoa's buffer is reused by the next call.
        addresses.emplace_back(inet_ntoa(address));
    }
    return addresses;
}

}  // namespace kestro
