/*
 * Finds the top-level window that a built-in's title and text name. SetWindowSearch stores both
 * strings as system text. FindMatchingWindow walks the top-level windows with EnumWindows, and
 * TestTopLevel checks each one's title and then its text, walking its children through TestChild,
 * until one matches. The callbacks reach the search only through the LPARAM, so options_, found,
 * foundWindow and childFound_ carry state between them. FindWindowOfArgs runs the engine's shared
 * search and traces a miss.
 */
#include "automation/win32/WindowSearch.h"

#include "automation/WindowMatch.h"
#include "automation/win32/SearchTrace.h"
#include "automation/win32/WindowText.h"
#include "engine/BuiltinCall.h"
#include "engine/Engine.h"

namespace kestro {

SearchOptions SearchOptionsOf(const Engine& engine) {
    return SearchOptions{engine.options.titleMatchMode, engine.options.detectHiddenText};
}

void WindowSearch::SetWindowSearch(const ArgList& args) {
    // With only one argument, the text is empty, so only the title decides.
    SetWindowSearch(args.at(0).AsString(), args.count() >= 2 ? std::string_view(args.at(1).AsString()) : "");
}

void WindowSearch::SetWindowSearch(std::string_view title, std::string_view text) {
    searchTitle = AsSystemText(title);
    searchText = AsSystemText(text);
}

bool WindowSearch::FindMatchingWindow(const SearchOptions& options) {
    if (searchTitle.empty() && searchText.empty()) {
        found = true;
        foundWindow = GetForegroundWindow();
        return found;
    }
    found = false;
    // Stored for TestTopLevel and TestChild, which see the options only through this object.
    options_ = options;
    EnumWindows(TestTopLevel, reinterpret_cast<LPARAM>(this));
    return found;
}

bool WindowSearch::IsMatchingWindowActive(const SearchOptions& options) {
    return FindMatchingWindow(options) && GetForegroundWindow() == foundWindow;
}

BOOL CALLBACK WindowSearch::TestTopLevel(HWND window, LPARAM self) {
    auto* search = reinterpret_cast<WindowSearch*>(self);
    // Set before the tests, so after a walk with no match it is left on the last window seen.
    search->foundWindow = window;
    if (!search->TitlePasses(window) || !search->TextPasses(window)) return TRUE;
    search->found = true;
    // FALSE stops EnumWindows at the first match, leaving foundWindow on it.
    return FALSE;
}

bool WindowSearch::TitlePasses(HWND window) {
    return TitleMatches(ReadTitle(window, title_), searchTitle, options_.titleMatchMode);
}

bool WindowSearch::TextPasses(HWND window) {
    // An empty text passes every window without walking its children.
    if (searchText.empty()) return true;
    // A hung window's children would not answer either.
    if (IsWindowHung(window)) return false;
    childFound_ = false;
    EnumChildWindows(window, TestChild, reinterpret_cast<LPARAM>(this));
    return childFound_;
}

BOOL CALLBACK WindowSearch::TestChild(HWND child, LPARAM self) {
    auto* search = reinterpret_cast<WindowSearch*>(self);
    // Hidden children are skipped unless detectHiddenText is set.
    if (!search->options_.detectHiddenText && !IsWindowVisible(child)) return TRUE;
    if (!TextContains(ReadControlText(child, search->text_), search->searchText)) return TRUE;
    search->childFound_ = true;
    // FALSE stops the child walk at the first child whose text contains the searched text.
    return FALSE;
}

WindowSearch& WindowSearchOf(Engine& engine) { return engine.Family<WindowSearch>(); }

HWND FindWindowOfArgs(Engine& engine, const ArgList& args) {
    WindowSearch& search = WindowSearchOf(engine);
    search.SetWindowSearch(args);
    if (search.FindMatchingWindow(SearchOptionsOf(engine))) return search.foundWindow;
    TraceWindowMiss(engine, search);
    return nullptr;
}

}  // namespace kestro
