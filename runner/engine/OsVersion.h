// The operating system's version as the engine reads it: filled once when the
// Engine is made, read by the version macros and a few built-ins.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/SystemQueries.h"

namespace kestro {

inline constexpr uint32_t kPlatformNT = 2;

struct OsVersion {
    int32_t osMajor = 0;
    int32_t osMinor = 0;
    int32_t osBuild = 0;
    std::string osServicePack;
    bool isNT = false;
    bool is9x = false;
    bool isNT5 = false;
    bool isWin2000 = false;
    bool isWinXP = false;
    bool isWin95 = false;
    bool isWin98 = false;
};

OsVersion MakeOsVersion(const OsVersionInfo& info);

// Trailing spaces go first (never the first character), then leading ones
// (never the last): " A " gives "A", spaces only leave one space.
std::string TrimServicePack(std::string_view text);

// "WIN32_NT" or "WIN32_WINDOWS".
std::string_view OsTypeName(const OsVersion& os);
// "WIN_XP", "WIN_2000", "WIN_NT4", "WIN_95", "WIN_98" or "WIN_ME".
std::string_view OsVersionName(const OsVersion& os);

}  // namespace kestro
