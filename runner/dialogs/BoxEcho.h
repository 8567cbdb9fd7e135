// Boxes on a display that no one sees. A run that knows its display is
// hidden (KESTRO_DISPLAY=hidden, which `./kestro run` sets when it runs on
// a display of its own) writes every box it shows to standard error as
// well, and says so when one still waits for a click that cannot come.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

inline constexpr std::string_view kDisplayVariable = "KESTRO_DISPLAY";

// The variable's value says the display is hidden: "hidden", in any case.
bool IsHiddenDisplay(std::string_view value);

// How long a box may wait before the run says no click can come.
inline constexpr uint32_t kBoxStillWaitsMs = 5000;

enum class BoxKind { Message, Input };

// "Kestro box: message box "TITLE"", then the text, each ending in a line
// feed.
std::string BoxShownText(BoxKind kind, std::string_view title, std::string_view text);

// The line written when the box still waits after kBoxStillWaitsMs.
std::string BoxStillWaitsText(BoxKind kind, std::string_view title);

}  // namespace kestro
