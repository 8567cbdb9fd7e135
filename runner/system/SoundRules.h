// The sound of SoundPlay and the wave volume: the media-control commands and
// the level the system takes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestro {

// At most one sound is open, under this alias, until the next one replaces
// it or the run ends.
inline constexpr char kSoundAlias[] = "PlayMe";
inline constexpr char kSoundStatusCommand[] = "status PlayMe mode";
inline constexpr char kSoundCloseCommand[] = "close PlayMe";

std::string SoundOpenCommand(std::string_view file);
std::string SoundPlayCommand(bool wait);

// The level of both channels (low and high halves) for a percentage from 0
// to 100; none outside that range.
std::optional<uint32_t> WaveVolumeLevel(int32_t percent);

}  // namespace kestro
