/*
 * Derives OsVersion from the raw OsVersionInfo: the platform id splits NT from the 9x family, and
 * major and minor then set the per-release flags. The name functions read only those flags.
 */
#include "engine/OsVersion.h"

namespace kestro {

std::string TrimServicePack(std::string_view text) {
    size_t end = text.size();
    while (end > 1 && text[end - 1] == ' ') --end;
    size_t start = 0;
    while (start + 1 < end && text[start] == ' ') ++start;
    return std::string(text.substr(start, end - start));
}

OsVersion MakeOsVersion(const OsVersionInfo& info) {
    OsVersion os;
    os.osMajor = static_cast<int32_t>(info.major);
    os.osMinor = static_cast<int32_t>(info.minor);
    os.isNT = info.platformId == kPlatformNT;
    os.is9x = !os.isNT;
    // The 9x family keeps version numbers in the high word of the build.
    os.osBuild = static_cast<int32_t>(os.isNT ? info.build : info.build & 0xFFFF);
    os.osServicePack = TrimServicePack(info.csdVersion);
    os.isNT5 = os.isNT && info.major == 5;
    os.isWin2000 = os.isNT5 && info.minor == 0;
    // Any non-zero NT5 minor counts as XP.
    os.isWinXP = os.isNT5 && info.minor != 0;
    os.isWin95 = !os.isNT && info.minor == 0;
    os.isWin98 = !os.isNT && info.minor == 10;
    return os;
}

std::string_view OsTypeName(const OsVersion& os) { return os.isNT ? "WIN32_NT" : "WIN32_WINDOWS"; }

std::string_view OsVersionName(const OsVersion& os) {
    if (os.isNT) {
        if (os.isWinXP) return "WIN_XP";
        // Any NT whose major is not 5, whether 4 or higher, falls through to "WIN_NT4".
        return os.isWin2000 ? "WIN_2000" : "WIN_NT4";
    }
    if (os.isWin95) return "WIN_95";
    // A 9x minor other than 0 or 10 gives "WIN_ME".
    return os.isWin98 ? "WIN_98" : "WIN_ME";
}

}  // namespace kestro
