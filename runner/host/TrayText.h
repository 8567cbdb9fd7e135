// Texts the tray icon shows: its tip and its balloon.
#pragma once

#include <string>
#include <string_view>

namespace kestro {

// The shell's record holds a tip of 63 characters, a balloon title of 63 and
// a balloon text of 255 (each with its terminating zero).
inline constexpr size_t kTrayTipChars = 63;
inline constexpr size_t kBalloonTitleChars = 63;
inline constexpr size_t kBalloonTextChars = 255;

// The tip: the script's file name, after `pausedPrefix` while paused; the
// whole is cut to the tip's length.
std::string TrayTipText(std::string_view scriptName, bool paused, std::string_view pausedPrefix);

// `text` cut to at most `limit` characters.
std::string_view CutText(std::string_view text, size_t limit);

}  // namespace kestro
