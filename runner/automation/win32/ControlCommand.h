// The actions of ControlCommand on a control that has been found.
#pragma once

#include <windows.h>

#include "automation/ControlCommandWords.h"

namespace kestro {

class Engine;
class Variant;

// Runs `action` on `control`; the result and @error as the command gives
// them. The caller has attached to the window's thread.
void RunControlCommand(Engine& engine, HWND control, ControlKind kind, ControlAction action,
                       const Variant& option, Variant& result);

}  // namespace kestro
