// The system queries behind the macros: version, clock, registry, names and
// folders, the desktop's size.
#include <cstring>
#include <ctime>

#include "host/win32/Win32Host.h"

namespace kestro {

namespace {

// Names and folders are read into buffers of this size; a longer text is a
// failed read.
constexpr DWORD kTextBuffer = 260;

class RegistryKey {
public:
    RegistryKey(HKEY root, const std::string& path) {
        if (RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE, &key_) != ERROR_SUCCESS) key_ = nullptr;
    }
    ~RegistryKey() {
        if (key_) RegCloseKey(key_);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

HKEY RootKey(RegistryRoot root) {
    switch (root) {
    case RegistryRoot::LocalMachine: return HKEY_LOCAL_MACHINE;
    case RegistryRoot::CurrentUser: return HKEY_CURRENT_USER;
    case RegistryRoot::Users: return HKEY_USERS;
    }
    return HKEY_LOCAL_MACHINE;
}

// A length the call reported, or 0 when it failed or did not fit.
std::string Fitted(const char* buffer, DWORD length) {
    return length > 0 && length < kTextBuffer ? std::string(buffer, length) : std::string();
}

std::string ComputerName() {
    char buffer[kTextBuffer];
    DWORD size = kTextBuffer;
    return GetComputerNameA(buffer, &size) ? Fitted(buffer, size) : std::string();
}

std::string UserName() {
    char buffer[kTextBuffer];
    DWORD size = kTextBuffer;
    // The size counts the terminating null.
    return GetUserNameA(buffer, &size) && size > 0 ? Fitted(buffer, size - 1) : std::string();
}

}  // namespace

OsVersionInfo Win32Host::QueryOsVersion() {
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    OsVersionInfo version;
    if (!GetVersionExA(&info)) return version;
    version.major = info.dwMajorVersion;
    version.minor = info.dwMinorVersion;
    version.build = info.dwBuildNumber;
    version.platformId = info.dwPlatformId;
    version.csdVersion.assign(info.szCSDVersion, strnlen(info.szCSDVersion, sizeof info.szCSDVersion));
    return version;
}

LocalTime Win32Host::ReadLocalTime() {
    std::time_t now = std::time(nullptr);
    LocalTime local;
    const std::tm* parts = std::localtime(&now);
    if (!parts) return local;
    local.second = parts->tm_sec;
    local.minute = parts->tm_min;
    local.hour = parts->tm_hour;
    local.dayOfMonth = parts->tm_mday;
    local.month = parts->tm_mon + 1;
    local.year = parts->tm_year + 1900;
    local.dayOfWeek = parts->tm_wday + 1;
    local.dayOfYear = parts->tm_yday + 1;
    return local;
}

std::string Win32Host::ReadRegistryText(RegistryRoot root, std::string_view key, std::string_view valueName) {
    RegistryKey opened(RootKey(root), std::string(key));
    if (!opened.get()) return "";
    char buffer[kTextBuffer];
    DWORD size = sizeof buffer;
    DWORD type = 0;
    std::string name(valueName);
    if (RegQueryValueExA(opened.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
        ERROR_SUCCESS)
        return "";
    // Only texts are texts; the stored data need not end in a null.
    if (type != REG_SZ && type != REG_EXPAND_SZ) return "";
    return std::string(buffer, strnlen(buffer, size));
}

std::string Win32Host::QuerySystemText(SystemText what) {
    char buffer[kTextBuffer];
    switch (what) {
    case SystemText::ComputerName: return ComputerName();
    case SystemText::UserName: return UserName();
    case SystemText::WindowsDirectory: return Fitted(buffer, GetWindowsDirectoryA(buffer, kTextBuffer));
    case SystemText::SystemDirectory: return Fitted(buffer, GetSystemDirectoryA(buffer, kTextBuffer));
    case SystemText::WorkingDirectory: return Fitted(buffer, GetCurrentDirectoryA(kTextBuffer, buffer));
    }
    return "";
}

std::string Win32Host::FullPathOf(std::string_view path) {
    char buffer[MAX_PATH + 1];
    char* filePart = nullptr;
    std::string relative(path);
    DWORD n = GetFullPathNameA(relative.c_str(), sizeof buffer, buffer, &filePart);
    // A path that cannot be made absolute is kept as it came.
    return n > 0 && n < sizeof buffer ? std::string(buffer, n) : relative;
}

void Win32Host::DesktopEdges(int32_t& right, int32_t& bottom) {
    RECT rect = {};
    GetWindowRect(GetDesktopWindow(), &rect);
    right = rect.right;
    bottom = rect.bottom;
}

}  // namespace kestro
