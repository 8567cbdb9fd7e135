// The file version of the program's own file, from its version block.
#include <vector>

#include "host/win32/Win32Host.h"

namespace kestro {

// Leaves both outputs untouched on any failure. On success they hold the high and low halves of
// the file version from the root fixed record.
bool Win32Host::ProgramFileVersion(uint32_t& versionMS, uint32_t& versionLS) {
    char path[MAX_PATH + 1];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    // A result equal to the buffer size means the path was truncated, so it fails too.
    if (n == 0 || n >= sizeof path) return false;
    DWORD unused = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &unused);
    if (size == 0) return false;
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(path, 0, size, block.data())) return false;
    void* fixed = nullptr;
    UINT fixedSize = 0;
    char root[] = "\\";
    if (!VerQueryValueA(block.data(), root, &fixed, &fixedSize) || fixedSize < sizeof(VS_FIXEDFILEINFO))
        return false;
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(fixed);
    versionMS = info->dwFileVersionMS;
    versionLS = info->dwFileVersionLS;
    return true;
}

}  // namespace kestro
