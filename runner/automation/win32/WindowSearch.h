// Finding the top-level window that a built-in's title and text name. Every
// window and control built-in searches afresh at the start of its call.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "automation/win32/WindowText.h"
#include "engine/FamilyState.h"

namespace kestro {

class ArgList;
class Engine;

// The options that govern a search (KestroSetOption changes them).
struct SearchOptions {
    int32_t titleMatchMode = 1;  // 1 start of the title, 2 anywhere, 3 exact
    bool detectHiddenText = false;  // invisible children take part in the text test
};

SearchOptions SearchOptionsOf(const Engine& engine);

// The engine keeps one for the built-ins; a window wait has its own, so a
// hot-key or adlib function that searches does not disturb it.
class WindowSearch final : public FamilyState {
public:
    // The title is the first argument, the text the second ("" without one).
    void SetWindowSearch(const ArgList& args);
    void SetWindowSearch(std::string_view title, std::string_view text);

    // The first top-level window in Z-order whose title and text match.
    // Both empty: the foreground window, found even when there is none.
    bool FindMatchingWindow(const SearchOptions& options);
    // The first matching window is the foreground window.
    bool IsMatchingWindowActive(const SearchOptions& options);

    std::string searchTitle;
    std::string searchText;
    bool found = false;
    // The match after a successful search; after a failed one the last
    // window examined, which nobody uses.
    HWND foundWindow = nullptr;

private:
    static BOOL CALLBACK TestTopLevel(HWND window, LPARAM self);
    static BOOL CALLBACK TestChild(HWND child, LPARAM self);
    bool TitlePasses(HWND window);
    bool TextPasses(HWND window);

    SearchOptions options_;
    bool childFound_ = false;
    // Two fixed buffers, made at the first search and kept: a wait searches
    // every 10 ms.
    std::vector<char> title_;
    std::vector<char> text_;
};

// The search of the engine's built-ins.
WindowSearch& WindowSearchOf(Engine& engine);

// Sets the search from a built-in's first two arguments and runs it: the
// window found, or nullptr when nothing matched (a successful search of
// the empty title and text with no foreground window gives nullptr too).
// A miss is traced.
HWND FindWindowOfArgs(Engine& engine, const ArgList& args);

}  // namespace kestro
