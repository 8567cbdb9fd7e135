/*
 * Builds the media-control command strings for the single kSoundAlias sound and converts a
 * percentage into a wave volume level for both channels.
 */
#include "system/SoundRules.h"

namespace kestro {

std::string SoundOpenCommand(std::string_view file) {
    std::string command = "open \"";
    command += file;
    command += "\" alias ";
    command += kSoundAlias;
    return command;
}

std::string SoundPlayCommand(bool wait) {
    std::string command = "play ";
    command += kSoundAlias;
    if (wait) command += " wait";
    return command;
}

std::optional<uint32_t> WaveVolumeLevel(int32_t percent) {
    if (percent < 0 || percent > 100) return std::nullopt;
    // This scales 0..100 to 0..0xFFFF, truncating. For example, 50 gives 32767 (0x7FFF), which is
    // returned as 0x7FFF7FFF; 100 * 0xFFFF still fits in 32 bits.
    uint32_t channel = static_cast<uint32_t>(percent) * 0xFFFFu / 100u;
    return channel | (channel << 16);
}

}  // namespace kestro
