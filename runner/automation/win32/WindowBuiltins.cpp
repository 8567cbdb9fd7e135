#include "automation/win32/WindowBuiltins.h"

#include <windows.h>

#include <string>
#include <vector>

#include "automation/WindowMatch.h"
#include "engine/WaitTimeout.h"
#include "automation/win32/WindowActions.h"
#include "automation/win32/SearchTrace.h"
#include "automation/win32/WindowMenu.h"
#include "automation/win32/WindowSearch.h"
#include "automation/win32/WindowText.h"
#include "engine/Engine.h"
#include "engine/RunLoop.h"

namespace kestro {

namespace {

// The taskbar's commands that minimise every window and undo it.
constexpr WPARAM kMinimizeAllCommand = 419;
constexpr WPARAM kMinimizeAllUndoCommand = 416;

// Runs the search of a built-in's first two arguments; a miss is traced.
WindowSearch& Search(Engine& engine, const ArgList& args) {
    WindowSearch& search = WindowSearchOf(engine);
    search.SetWindowSearch(args);
    if (!search.FindMatchingWindow(SearchOptionsOf(engine))) TraceWindowMiss(engine, search);
    return search;
}

// After an action on a window: the next pump looks at the queue, and the
// target gets time to react before the next line.
void AfterAction(Engine& engine, bool pause = true) {
    engine.host.ExpectMessages();
    if (pause) engine.host.Sleep(static_cast<uint32_t>(engine.options.winWaitDelay));
}

Variant IntegerArray(std::initializer_list<int32_t> values) {
    Variant array;
    SubscriptList size;
    size.Push(static_cast<int32_t>(values.size()));
    array.Dimension(size);
    int32_t i = 0;
    for (int32_t value : values) {
        SubscriptList at;
        at.Push(i++);
        array.Element(at)->SetInt(value);
    }
    return array;
}

int WinExists(Engine& engine, ArgList& args, Variant& result) {
    result.SetInt(Search(engine, args).found ? 1 : 0);
    return 0;
}

int WinActive(Engine& engine, ArgList& args, Variant& result) {
    WindowSearch& search = WindowSearchOf(engine);
    search.SetWindowSearch(args);
    result.SetInt(search.IsMatchingWindowActive(SearchOptionsOf(engine)) ? 1 : 0);
    if (!search.found) TraceWindowMiss(engine, search);
    return 0;
}

// A wait for a window that has not come after this long says why in the
// trace, while it goes on waiting.
constexpr uint32_t kWaitTraceAfterMs = 2000;

// What a window wait keeps between its polls, in the frame of the waiting
// built-in: its own search, so a hot-key or adlib function that searches
// does not disturb it.
struct WindowWaitState {
    WindowSearch search;
    uint32_t start = 0;
    bool traced = false;
};

bool WaitsForWindow(EngineState state) {
    return state == EngineState::WinWait || state == EngineState::WinWaitActive;
}

// The condition of the window-wait states, asked on every pass of the wait.
bool WindowWaitHolds(Engine& engine, void* subject) {
    auto& wait = *static_cast<WindowWaitState*>(subject);
    SearchOptions options = SearchOptionsOf(engine);
    bool holds = false;
    switch (engine.state) {
    case EngineState::WinWait: holds = wait.search.FindMatchingWindow(options); break;
    case EngineState::WinWaitClose: holds = !wait.search.FindMatchingWindow(options); break;
    case EngineState::WinWaitActive: holds = wait.search.IsMatchingWindowActive(options); break;
    case EngineState::WinWaitNotActive: holds = !wait.search.IsMatchingWindowActive(options); break;
    default: break;
    }
    if (!holds && !wait.traced && !wait.search.found && WaitsForWindow(engine.state) && TracingWindows(engine) &&
        engine.host.Milliseconds() - wait.start >= kWaitTraceAfterMs) {
        wait.traced = true;
        TraceWindowMiss(engine, wait.search, "still waiting after 2 s: ");
    }
    return holds;
}

// The time-out is whole seconds (0 or none: no limit). The loop polls
// every 10 ms, tests the time-out before the condition and pauses for
// WinWaitDelay after the condition held. A wait for a window that is still
// missing is traced once: after 2 s, or when it times out before that.
int WindowWait(Engine& engine, ArgList& args, Variant& result, EngineState state) {
    WindowWaitState wait;
    wait.search.SetWindowSearch(args);
    wait.start = engine.host.Milliseconds();
    uint32_t timeoutMs = args.count() >= 3 ? WaitTimeoutMs(args.at(2).AsInt()) : 0;
    engine.frame.wait = Wait{timeoutMs, wait.start, WindowWaitHolds, &wait};
    engine.result.SetInt(1);
    engine.state = state;
    RunLoop(engine, 0);
    result.CopyFrom(engine.result);
    if (WaitsForWindow(state) && result.AsInt() == 0 && !wait.search.found && !wait.traced &&
        engine.state != EngineState::Ending)
        TraceWindowMiss(engine, wait.search);
    return 0;
}

int WinWait(Engine& engine, ArgList& args, Variant& result) {
    return WindowWait(engine, args, result, EngineState::WinWait);
}
int WinWaitClose(Engine& engine, ArgList& args, Variant& result) {
    return WindowWait(engine, args, result, EngineState::WinWaitClose);
}
int WinWaitActive(Engine& engine, ArgList& args, Variant& result) {
    return WindowWait(engine, args, result, EngineState::WinWaitActive);
}
int WinWaitNotActive(Engine& engine, ArgList& args, Variant& result) {
    return WindowWait(engine, args, result, EngineState::WinWaitNotActive);
}

// Actions need a window: a search of the empty title and text with no
// foreground window succeeds on nothing, and they then do nothing.
int WinActivate(Engine& engine, ArgList& args, Variant&) {
    HWND window = FindWindowOfArgs(engine, args);
    if (window == nullptr) return 0;
    ActivateWindow(window);
    AfterAction(engine);
    return 0;
}

int WinShow(Engine& engine, ArgList& args, Variant&) {
    HWND window = FindWindowOfArgs(engine, args);
    if (window == nullptr) return 0;
    ShowWindow(window, args.at(2).AsInt());
    AfterAction(engine);
    return 0;
}

// A width or height left out is the window's present one.
int WinMove(Engine& engine, ArgList& args, Variant&) {
    HWND window = FindWindowOfArgs(engine, args);
    RECT rect{};
    if (window == nullptr || !GetWindowRect(window, &rect)) return 0;
    int width = args.count() > 4 ? args.at(4).AsInt() : rect.right - rect.left;
    int height = args.count() > 5 ? args.at(5).AsInt() : rect.bottom - rect.top;
    MoveWindow(window, args.at(2).AsInt(), args.at(3).AsInt(), width, height, TRUE);
    AfterAction(engine);
    return 0;
}

int WinClose(Engine& engine, ArgList& args, Variant&) {
    HWND window = FindWindowOfArgs(engine, args);
    if (window == nullptr) return 0;
    PostMessageA(window, WM_CLOSE, 0, 0);
    AfterAction(engine);
    return 0;
}

int WinKill(Engine& engine, ArgList& args, Variant&) {
    HWND window = FindWindowOfArgs(engine, args);
    if (window == nullptr) return 0;
    ForceCloseWindow(window);
    AfterAction(engine);
    return 0;
}

// A window whose thread has stopped answering keeps its title rather
// than stop the script.
int WinSetTitle(Engine& engine, ArgList& args, Variant&) {
    HWND window = FindWindowOfArgs(engine, args);
    if (window == nullptr) return 0;
    std::string title(AsSystemText(args.at(2).AsString()));
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()), SMTO_ABORTIFHUNG,
                        kHungTimeoutMs, &answer);
    AfterAction(engine, false);
    return 0;
}

// Any flag but 1 removes the always-on-top state.
int WinSetOnTop(Engine& engine, ArgList& args, Variant&) {
    HWND window = FindWindowOfArgs(engine, args);
    if (window == nullptr) return 0;
    HWND order = args.at(2).AsInt() == 1 ? HWND_TOPMOST : HWND_NOTOPMOST;
    SetWindowPos(window, order, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    AfterAction(engine, false);
    return 0;
}

// The third argument onward name one menu level each; @error 1 on any
// failure.
int WinMenuSelectItem(Engine& engine, ArgList& args, Variant&) {
    HWND window = FindWindowOfArgs(engine, args);
    std::vector<std::string> captions;
    for (int i = 2; i < args.count(); ++i) captions.emplace_back(args.at(i).AsString());
    if (window == nullptr || !SelectMenuCommand(window, captions)) {
        engine.SetError(1);
        return 0;
    }
    AfterAction(engine, false);
    return 0;
}

void PostToTaskbar(Engine& engine, WPARAM command) {
    HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
    if (taskbar != nullptr) PostMessageA(taskbar, WM_COMMAND, command, 0);
    AfterAction(engine);
}

int WinMinimizeAll(Engine& engine, ArgList&, Variant&) {
    PostToTaskbar(engine, kMinimizeAllCommand);
    return 0;
}

int WinMinimizeAllUndo(Engine& engine, ArgList&, Variant&) {
    PostToTaskbar(engine, kMinimizeAllUndoCommand);
    return 0;
}

// Not found: the result stays 1 and @error 0.
int WinGetTitle(Engine& engine, ArgList& args, Variant& result) {
    WindowSearch& search = Search(engine, args);
    if (!search.found) return 0;
    std::vector<char> buffer;
    result.SetString(ReadTitle(search.foundWindow, buffer));
    return 0;
}

// The texts of the visible children (all with WinDetectHiddenText), each
// followed by a line feed. Not found: the result stays 1 and @error 0.
int WinGetText(Engine& engine, ArgList& args, Variant& result) {
    WindowSearch& search = Search(engine, args);
    if (!search.found) return 0;
    result.SetString(VisibleTextOf(search.foundWindow, engine.options.detectHiddenText, true));
    return 0;
}

BOOL CALLBACK CollectClassName(HWND child, LPARAM param) {
    auto* names = reinterpret_cast<BoundedText*>(param);
    char name[257];
    int length = GetClassNameA(child, name, sizeof name);
    if (length > 0) names->AppendLine(std::string_view(name, static_cast<size_t>(length)));
    return names->Full() ? FALSE : TRUE;
}

int WinGetClassList(Engine& engine, ArgList& args, Variant& result) {
    WindowSearch& search = Search(engine, args);
    if (!search.found) {
        engine.SetError(1);
        return 0;
    }
    BoundedText names;
    if (search.foundWindow != nullptr)
        EnumChildWindows(search.foundWindow, CollectClassName, reinterpret_cast<LPARAM>(&names));
    result.SetString(names.Text());
    return 0;
}

// [left, top, width, height] on the screen. A window that vanished after
// the search counts as not found.
int WinGetPos(Engine& engine, ArgList& args, Variant& result) {
    WindowSearch& search = Search(engine, args);
    RECT rect{};
    if (!search.found || !GetWindowRect(search.foundWindow, &rect)) {
        engine.SetError(1);
        return 0;
    }
    result = IntegerArray({rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
    return 0;
}

int WinGetClientSize(Engine& engine, ArgList& args, Variant& result) {
    WindowSearch& search = Search(engine, args);
    RECT rect{};
    if (!search.found || !GetClientRect(search.foundWindow, &rect)) {
        engine.SetError(1);
        return 0;
    }
    result = IntegerArray({rect.right - rect.left, rect.bottom - rect.top});
    return 0;
}

constexpr BuiltinRegistration kWindowBuiltins[] = {
    {"WinExists", WinExists},
    {"WinActive", WinActive},
    {"WinWait", WinWait},
    {"WinWaitClose", WinWaitClose},
    {"WinWaitActive", WinWaitActive},
    {"WinWaitNotActive", WinWaitNotActive},
    {"WinActivate", WinActivate},
    {"WinShow", WinShow},
    {"WinMove", WinMove},
    {"WinClose", WinClose},
    {"WinKill", WinKill},
    {"WinSetTitle", WinSetTitle},
    {"WinSetOnTop", WinSetOnTop},
    {"WinMenuSelectItem", WinMenuSelectItem},
    {"WinMinimizeAll", WinMinimizeAll},
    {"WinMinimizeAllUndo", WinMinimizeAllUndo},
    {"WinGetTitle", WinGetTitle},
    {"WinGetText", WinGetText},
    {"WinGetClassList", WinGetClassList},
    {"WinGetPos", WinGetPos},
    {"WinGetClientSize", WinGetClientSize},
};

}  // namespace

std::span<const BuiltinRegistration> WindowBuiltins() { return kWindowBuiltins; }

}  // namespace kestro
