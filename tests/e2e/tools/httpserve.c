/* A small HTTP server for the download tests. It listens on 127.0.0.1 only,
 * on a port the system picks, and stops by itself after SECONDS seconds or
 * after COUNT requests, whichever comes first:
 *
 *   httpserve PORTFILE SECONDS COUNT
 *
 * PORTFILE receives one line "PORT CLOSED": the port it listens on and a
 * port that was free a moment ago and has nothing listening (written whole
 * under another name first, then renamed, so a reader never sees half).
 * Paths it answers, each on a connection of its own that it then closes:
 *   /hello.txt   200, two short lines
 *   /big         200, 2000 numbered lines of 50 bytes (100000 bytes)
 *   /missing     404 with a short body
 *   /cut         200 announcing 100000 bytes, sends 5000 and resets the
 *                connection
 * Requests are read up to 4 KiB, with a time limit of 5 s each. */
#include <winsock2.h>
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void send_all(SOCKET s, const char* data, int length) {
    while (length > 0) {
        int sent = send(s, data, length, 0);
        if (sent <= 0) return;
        data += sent;
        length -= sent;
    }
}

static void send_head(SOCKET s, const char* status, long length) {
    char head[256];
    int n = snprintf(head, sizeof head,
                     "HTTP/1.0 %s\r\nContent-Type: text/plain\r\nContent-Length: %ld\r\nConnection: close\r\n\r\n",
                     status, length);
    send_all(s, head, n);
}

static void send_big(SOCKET s, int lines) {
    char line[64];
    int i;
    for (i = 1; i <= lines; i++) {
        /* 49 characters and a line feed */
        snprintf(line, sizeof line, "line %05d ......................................\n", i);
        send_all(s, line, 50);
    }
}

static void answer(SOCKET s) {
    char request[4097];
    int got = 0, n;
    DWORD limit = 5000;
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, (const char*)&limit, sizeof limit);
    while (got < (int)sizeof request - 1) {
        n = recv(s, request + got, (int)sizeof request - 1 - got, 0);
        if (n <= 0) break;
        got += n;
        request[got] = 0;
        if (strstr(request, "\r\n\r\n")) break;
    }
    request[got] = 0;
    if (strncmp(request, "GET /hello.txt ", 15) == 0) {
        const char* body = "first line\nsecond line\n";
        send_head(s, "200 OK", (long)strlen(body));
        send_all(s, body, (int)strlen(body));
    } else if (strncmp(request, "GET /big ", 9) == 0) {
        send_head(s, "200 OK", 100000);
        send_big(s, 2000);
    } else if (strncmp(request, "GET /cut ", 9) == 0) {
        struct linger reset = {1, 0};
        send_head(s, "200 OK", 100000);
        send_big(s, 100);
        Sleep(200);
        setsockopt(s, SOL_SOCKET, SO_LINGER, (const char*)&reset, sizeof reset);
    } else {
        const char* body = "not found\n";
        send_head(s, "404 Not Found", (long)strlen(body));
        send_all(s, body, (int)strlen(body));
    }
}

static SOCKET bound_socket(unsigned short* port) {
    struct sockaddr_in address;
    int size = sizeof address;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (s == INVALID_SOCKET || bind(s, (struct sockaddr*)&address, sizeof address) != 0 ||
        getsockname(s, (struct sockaddr*)&address, &size) != 0) {
        fprintf(stderr, "httpserve: cannot bind (error %d)\n", WSAGetLastError());
        exit(1);
    }
    *port = ntohs(address.sin_port);
    return s;
}

int main(int argc, char** argv) {
    WSADATA wsa;
    SOCKET listener, unused;
    unsigned short port, closed;
    DWORD start, seconds;
    int count, served = 0;
    char temp[MAX_PATH];
    FILE* out;
    if (argc != 4) {
        fprintf(stderr, "usage: httpserve PORTFILE SECONDS COUNT\n");
        return 2;
    }
    seconds = (DWORD)atoi(argv[2]);
    count = atoi(argv[3]);
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return 1;
    listener = bound_socket(&port);
    unused = bound_socket(&closed);
    closesocket(unused);
    if (listen(listener, 8) != 0) return 1;
    snprintf(temp, sizeof temp, "%s.tmp", argv[1]);
    out = fopen(temp, "w");
    if (!out) return 1;
    fprintf(out, "%u %u\n", port, closed);
    fclose(out);
    MoveFileExA(temp, argv[1], MOVEFILE_REPLACE_EXISTING);
    start = GetTickCount();
    while (served < count) {
        DWORD elapsed = GetTickCount() - start;
        struct timeval wait;
        fd_set ready;
        SOCKET client;
        if (elapsed >= seconds * 1000) break;
        wait.tv_sec = (long)((seconds * 1000 - elapsed) / 1000);
        wait.tv_usec = (long)((seconds * 1000 - elapsed) % 1000) * 1000;
        FD_ZERO(&ready);
        FD_SET(listener, &ready);
        if (select(0, &ready, NULL, NULL, &wait) <= 0) continue;
        client = accept(listener, NULL, NULL);
        if (client == INVALID_SOCKET) continue;
        answer(client);
        closesocket(client);
        served++;
    }
    closesocket(listener);
    WSACleanup();
    return 0;
}
