// The trace of window and control searches that find nothing, written to
// standard error when KESTRO_TRACE names "windows". It costs nothing until
// a search has failed: only then are the windows walked again for the ones
// that came nearest.
#pragma once

#include <windows.h>

#include <string_view>

#include "engine/FamilyState.h"

namespace kestro {

class Engine;
class WindowSearch;

// The topics the run traces, set once when it starts.
class SearchTraceSetting final : public FamilyState {
public:
    bool windows = false;
};

// Reads KESTRO_TRACE; words that name no topic are told on standard error.
void StartSearchTrace(Engine& engine);

// After `search` found no window, under the engine's present options;
// `lead` goes before the line's text.
void TraceWindowMiss(Engine& engine, const WindowSearch& search, std::string_view lead = {});

// Whether the run traces window and control searches.
bool TracingWindows(Engine& engine);

// After no control of `window` answered to `identifier`.
void TraceControlMiss(Engine& engine, HWND window, std::string_view identifier);

}  // namespace kestro
