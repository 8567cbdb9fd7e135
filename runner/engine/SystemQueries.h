// What the macros and the start of a run read from the system. A failed
// query gives "" (or nothing). Win32 in host/win32; a headless stand-in for
// native tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

// The system's version as reported, before the engine derives its flags.
struct OsVersionInfo {
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
    uint32_t platformId = 0;  // 2: the NT family
    std::string csdVersion;   // service-pack text
};

// The local time, fields as the macros show them.
struct LocalTime {
    int32_t second = 0;
    int32_t minute = 0;
    int32_t hour = 0;        // 0-23
    int32_t dayOfMonth = 1;  // 1-31
    int32_t month = 1;       // 1-12
    int32_t year = 1970;
    int32_t dayOfWeek = 1;   // 1 (Sunday) to 7
    int32_t dayOfYear = 1;   // 1-366
};

enum class RegistryRoot { LocalMachine, CurrentUser, Users };

enum class SystemText { ComputerName, UserName, WindowsDirectory, SystemDirectory, WorkingDirectory };

class SystemQueries {
public:
    virtual ~SystemQueries() = default;

    // Full path of the running program's own file.
    virtual std::string ProgramPath() = 0;
    virtual OsVersionInfo QueryOsVersion() = 0;
    virtual LocalTime ReadLocalTime() = 0;
    // A string value of the registry; an empty value name is the key's default.
    virtual std::string ReadRegistryText(RegistryRoot root, std::string_view key,
                                         std::string_view valueName) = 0;
    virtual std::string QuerySystemText(SystemText what) = 0;
    // `path` made absolute against the current directory.
    virtual std::string FullPathOf(std::string_view path) = 0;
    // The file version of the program's own file, as its two 32-bit halves;
    // false when the file has no version block.
    virtual bool ProgramFileVersion(uint32_t& versionMS, uint32_t& versionLS) = 0;
    // The local host's addresses in dotted form, in the resolver's order.
    virtual std::vector<std::string> LocalAddresses() = 0;
    // Right and bottom edges of the desktop window.
    virtual void DesktopEdges(int32_t& right, int32_t& bottom) = 0;
};

}  // namespace kestro
