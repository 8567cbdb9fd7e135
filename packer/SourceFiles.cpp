/*
 * Wraps the system calls the packer needs: reading and writing whole files, reading file times,
 * finding the packer's own folder, and shaping paths named in a script. Files are held in a
 * unique_ptr whose deleter calls fclose, so every early return closes them. Times come from
 * FILETIME on Windows or from stat and statx elsewhere, and are turned into one 100-ns tick count.
 * Writes go to a temporary file that is then renamed over the target. The path helpers accept
 * either separator, and ResolveBeside uses IsAbsolutePath to decide whether the script's folder is
 * prefixed.
 */
#include "SourceFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestro::pack {

namespace {

// Deleter of File; unique_ptr calls it only for a non-null pointer, so a failed fopen leaves
// nothing to close.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

#ifdef _WIN32
constexpr char kSeparator = '\\';
// Joins the two 32-bit halves of a FILETIME into one tick count, high half on top.
uint64_t FromFileTime(const FILETIME& time) {
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}
#else
constexpr char kSeparator = '/';
constexpr uint64_t kUnixEpochInFileTime = 116444736000000000ull;
// Seconds times 10^7 plus nanoseconds / 100 gives 100-ns ticks, moved onto the file-time epoch.
// Example: 1 s and 500 ns give 10000005 ticks plus the epoch constant.
uint64_t FromUnixTime(int64_t seconds, int64_t nanoseconds) {
    return kUnixEpochInFileTime + static_cast<uint64_t>(seconds) * 10000000u + static_cast<uint64_t>(nanoseconds) / 100;
}
#endif

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& content, std::string& error) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    content.clear();
    // The buffer is on the stack, and content grows by one chunk per fread; a zero return means
    // end of file or error, which ferror then tells apart.
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) content.insert(content.end(), chunk, chunk + got);
    // On a read error, content keeps the bytes that were read before it.
    if (std::ferror(file.get())) {
        error = "read error";
        return false;
    }
    return true;
}

bool ReadFileTimes(const std::string& path, uint64_t& creationTime, uint64_t& lastWriteTime) {
#ifdef _WIN32
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
    creationTime = FromFileTime(data.ftCreationTime);
    lastWriteTime = FromFileTime(data.ftLastWriteTime);
#else
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return false;
    lastWriteTime = FromUnixTime(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    // Creation time starts as the last-write time; statx replaces it only when stx_mask reports a
    // birth time.
    creationTime = lastWriteTime;
#if defined(STATX_BTIME)
    struct statx extended;
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &extended) == 0 && (extended.stx_mask & STATX_BTIME))
        creationTime = FromUnixTime(extended.stx_btime.tv_sec, extended.stx_btime.tv_nsec);
#endif
#endif
    return true;
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& content, std::string& error) {
    // The temporary file sits beside the target, so the rename stays within one folder.
    std::string temporary = path + ".ks3pack-tmp";
    File file(std::fopen(temporary.c_str(), "wb"));
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    bool written = std::fwrite(content.data(), 1, content.size(), file.get()) == content.size();
    // fclose flushes buffered bytes, so its result counts too, and it runs even after a short
    // fwrite; release() keeps File from closing the stream a second time.
    written = std::fclose(file.release()) == 0 && written;
#ifdef _WIN32
    written = written && MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
#else
    written = written && std::rename(temporary.c_str(), path.c_str()) == 0;
    // Makes the output executable; the result of chmod is not checked.
    if (written) chmod(path.c_str(), 0755);
#endif
    // On any failure the temporary file is deleted; the replace step either did not run or failed,
    // so the target is left as it was.
    if (!written) {
        error = std::strerror(errno);
        std::remove(temporary.c_str());
    }
    return written;
}

std::string OwnFolder() {
    char buffer[4096] = {};
#ifdef _WIN32
    DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    // When the name is cut short, the call returns the full buffer size; the path is then empty
    // and OwnFolder returns "".
    std::string path(buffer, length < sizeof buffer ? length : 0);
#else
    // readlink writes no terminator and returns -1 on failure; both cases give an empty path.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string path(buffer, length > 0 ? static_cast<size_t>(length) : 0);
#endif
    // Example: "/opt/k/packer" gives "/opt/k/".
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool IsAbsolutePath(const std::string& path) {
    // A leading separator of either kind, or a drive letter followed by a colon: "c:x" counts,
    // while "1:" does not.
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return true;
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// Example on POSIX: script "scripts/main.ks" and name "lib\\a.ks" give "scripts/lib/a.ks". An
// absolute name comes back with its separators converted, and the script's folder is ignored.
std::string ResolveBeside(const std::string& scriptPath, const std::string& name) {
    std::string path = name;
    for (char& c : path)
        if (c == '\\' || c == '/') c = kSeparator;
    if (IsAbsolutePath(name)) return path;
    size_t slash = scriptPath.find_last_of("/\\");
    return slash == std::string::npos ? path : scriptPath.substr(0, slash + 1) + path;
}

std::string FullPath(const std::string& path) {
#ifdef _WIN32
    char buffer[MAX_PATH + 1];
    DWORD length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    // A return value of 0, or one at least the buffer size (the size the call would need), falls
    // back to the input path.
    return (length > 0 && length < sizeof buffer) ? std::string(buffer, length) : path;
#else
    char buffer[PATH_MAX];
    // realpath fails for a path that does not exist, and the input then comes back unchanged.
    return realpath(path.c_str(), buffer) ? std::string(buffer) : path;
#endif
}

}  // namespace kestro::pack
