/*
 * Sets a file's creation and last-write times on Windows. The file is opened for writing only to
 * carry the times, and a small owner closes the handle on every way out, so a failed SetFileTime
 * still releases it.
 */
#include <windows.h>

#include "archive/FileTimes.h"

namespace kestro {

namespace {

FILETIME ToFileTime(uint64_t value) {
    FILETIME time;
    // The 64-bit count of 100-nanosecond intervals is split into the two 32-bit halves that
    // FILETIME holds.
    time.dwLowDateTime = static_cast<DWORD>(value & 0xFFFFFFFFu);
    time.dwHighDateTime = static_cast<DWORD>(value >> 32);
    return time;
}

// Owns a file handle, invalid at INVALID_HANDLE_VALUE.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

}  // namespace

bool SetFileTimes(const std::string& path, uint64_t creationTime, uint64_t lastWriteTime) {
    // Readers may keep the file open meanwhile; writers may not.
    FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) return false;
    FILETIME creation = ToFileTime(creationTime), lastWrite = ToFileTime(lastWriteTime);
    // The last-access time is passed as null, which leaves it as it is.
    return SetFileTime(file.get(), &creation, nullptr, &lastWrite) != 0;
}

}  // namespace kestro
