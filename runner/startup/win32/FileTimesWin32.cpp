/*
 * Writes a file's creation and last-write times, given as two 64-bit values in the system's
 * FILETIME form. ToFileTime splits each value into the two 32-bit halves that SetFileTime expects.
 */
#include <windows.h>

#include "startup/FileTimes.h"

namespace kestro {

namespace {

FILETIME ToFileTime(uint64_t value) {
    FILETIME time;
    // 0x100000002 gives a high half of 1 and a low half of 2.
    time.dwLowDateTime = static_cast<DWORD>(value & 0xFFFFFFFFu);
    time.dwHighDateTime = static_cast<DWORD>(value >> 32);
    return time;
}

}  // namespace

// Only an existing file is opened. The last-access time is passed as null, so it stays as it was,
// and the handle is closed whatever SetFileTime returns.
bool SetFileTimes(const std::string& path, uint64_t creationTime, uint64_t lastWriteTime) {
    // Readers may keep the file open meanwhile; writers may not.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    FILETIME creation = ToFileTime(creationTime), lastWrite = ToFileTime(lastWriteTime);
    bool done = SetFileTime(file, &creation, nullptr, &lastWrite) != 0;
    CloseHandle(file);
    return done;
}

}  // namespace kestro
