// FileCreateShortcut.
#pragma once

#include <span>

#include "engine/BuiltinCall.h"

namespace kestro {

// The shortcut family's registrations; the table stays valid for the whole run.
std::span<const BuiltinRegistration> ShortcutBuiltins();

}  // namespace kestro
