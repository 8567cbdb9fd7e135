// ks3info --list: the facts of every top-level window and its controls as
// text, one line each.
#pragma once

#include <optional>
#include <string>

namespace kestro {

// Writes the windows whose title passes the default title match (the start
// of the title) of `title`, or every window without one, in Z-order, each
// followed by its controls. Returns 1 when a title was given and no window
// has it, else 0.
int ListWindows(const std::optional<std::string>& title);

}  // namespace kestro
