#include <fcntl.h>
#include <sys/stat.h>

#include "archive/FileTimes.h"

namespace kestro {

// File times count from 1601, Unix times from 1970.
constexpr uint64_t kUnixEpochInFileTime = 116444736000000000ull;

// Linux cannot set a creation time; only the last-write time is kept.
bool SetFileTimes(const std::string& path, uint64_t creationTime, uint64_t lastWriteTime) {
    (void)creationTime;
    if (lastWriteTime < kUnixEpochInFileTime) return false;
    uint64_t sinceEpoch = lastWriteTime - kUnixEpochInFileTime;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(sinceEpoch / 10000000u);
    times[1].tv_nsec = static_cast<long>(sinceEpoch % 10000000u) * 100;
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

}  // namespace kestro
