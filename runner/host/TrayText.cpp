/*
 * Cuts tray texts to the shell's lengths.
 */
#include "host/TrayText.h"

namespace kestro {

std::string_view CutText(std::string_view text, size_t limit) { return text.substr(0, limit); }

std::string TrayTipText(std::string_view scriptName, bool paused, std::string_view pausedPrefix) {
    std::string tip;
    if (paused) tip.assign(pausedPrefix);
    tip.append(scriptName);
    // Cut after joining, so a long paused prefix shortens the script name, not itself.
    if (tip.size() > kTrayTipChars) tip.resize(kTrayTipChars);
    return tip;
}

}  // namespace kestro
