// Built-ins that act on one control inside a top-level window. Each finds
// the window by its title and text, then the control by its identifier, and
// sets @error 1 (result 1) when either is missing.
#include "automation/win32/ControlBuiltins.h"

#include <windows.h>

#include <span>
#include <string>
#include <vector>

#include "automation/ControlCommandWords.h"
#include "automation/ControlIdentifier.h"
#include "automation/win32/ControlCommand.h"
#include "automation/win32/ControlSearch.h"
#include "automation/win32/SearchTrace.h"
#include "automation/win32/StatusbarText.h"
#include "automation/win32/ThreadInput.h"
#include "automation/win32/WindowSearch.h"
#include "engine/BuiltinCall.h"
#include "engine/Engine.h"

namespace kestro {

namespace {

int Fail(Engine& engine) {
    engine.SetError(1);
    return 0;
}

struct Target {
    HWND window = nullptr;
    HWND control = nullptr;
};

// The window of the first two arguments and its control named by the third.
bool FindTarget(Engine& engine, const ArgList& args, Target& target) {
    engine.host.ExpectMessages();
    target.window = FindWindowOfArgs(engine, args);
    ControlSearch search;
    if (target.window == nullptr) {
        Fail(engine);
        return false;
    }
    if (!search.FindControl(target.window, args.at(2).AsString())) {
        TraceControlMiss(engine, target.window, args.at(2).AsString());
        Fail(engine);
        return false;
    }
    target.control = search.foundControl;
    return true;
}

int ControlFocus(Engine& engine, ArgList& args, Variant&) {
    Target target;
    if (!FindTarget(engine, args, target)) return 0;
    ThreadInputAttachment attached(target.window);
    SetFocus(target.control);
    // What SetFocus returns is the previous focus, null when nothing had it:
    // whether the focus moved is seen only by asking again. A control may
    // hand it on to a child of its own (an editable combo box to its edit).
    HWND focus = GetFocus();
    if (focus != target.control && !IsChild(target.control, focus)) engine.SetError(1);
    return 0;
}

// A click at the control's client point 0,0.
int ControlLeftClick(Engine& engine, ArgList& args, Variant&) {
    Target target;
    if (!FindTarget(engine, args, target)) return 0;
    ThreadInputAttachment attached(target.window);
    PostMessageA(target.control, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    PostMessageA(target.control, WM_LBUTTONUP, 0, 0);
    return 0;
}

int ControlSetText(Engine& engine, ArgList& args, Variant&) {
    Target target;
    if (!FindTarget(engine, args, target)) return 0;
    ThreadInputAttachment attached(target.window);
    const std::string& text = args.at(3).AsString();
    if (SendMessageA(target.control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) != 1) engine.SetError(1);
    return 0;
}

// An empty control gives "": the text was read, there is just none.
int ControlGetText(Engine& engine, ArgList& args, Variant& result) {
    Target target;
    if (!FindTarget(engine, args, target)) return 0;
    ThreadInputAttachment attached(target.window);
    constexpr size_t kLimit = 32767;
    std::vector<char> buffer(kLimit);
    SendMessageA(target.control, WM_GETTEXT, kLimit, reinterpret_cast<LPARAM>(buffer.data()));
    result.SetString(TextInBuffer(buffer.data(), buffer.size()));
    return 0;
}

// [x, y, width, height], x and y in the top-level window's client area.
int ControlGetPos(Engine& engine, ArgList& args, Variant& result) {
    Target target;
    if (!FindTarget(engine, args, target)) return 0;
    ThreadInputAttachment attached(target.window);
    RECT rect;
    if (!GetWindowRect(target.control, &rect)) return Fail(engine);
    POINT topLeft = {rect.left, rect.top};
    ScreenToClient(target.window, &topLeft);
    const int32_t values[4] = {topLeft.x, topLeft.y, rect.right - rect.left, rect.bottom - rect.top};
    SubscriptList size;
    size.Push(4);
    result.Dimension(size);
    for (int32_t i = 0; i < 4; ++i) {
        SubscriptList index;
        index.Push(i);
        result.Element(index)->SetInt(values[i]);
    }
    return 0;
}

// ControlMove(title, text, control, x, y [, width [, height]]): x and y in
// the parent's client area; a size not given stays as it is.
int ControlMove(Engine& engine, ArgList& args, Variant&) {
    Target target;
    if (!FindTarget(engine, args, target)) return 0;
    ThreadInputAttachment attached(target.window);
    RECT rect;
    if (!GetWindowRect(target.control, &rect)) return Fail(engine);
    int width = args.count() > 5 ? args.at(5).AsInt() : rect.right - rect.left;
    int height = args.count() > 6 ? args.at(6).AsInt() : rect.bottom - rect.top;
    MoveWindow(target.control, args.at(3).AsInt(), args.at(4).AsInt(), width, height, TRUE);
    return 0;
}

int EnableControl(Engine& engine, ArgList& args, BOOL enable) {
    Target target;
    if (!FindTarget(engine, args, target)) return 0;
    ThreadInputAttachment attached(target.window);
    EnableWindow(target.control, enable);
    return 0;
}

int ControlEnable(Engine& engine, ArgList& args, Variant&) { return EnableControl(engine, args, TRUE); }
int ControlDisable(Engine& engine, ArgList& args, Variant&) { return EnableControl(engine, args, FALSE); }

int ShowControl(Engine& engine, ArgList& args, int how) {
    Target target;
    if (!FindTarget(engine, args, target)) return 0;
    ThreadInputAttachment attached(target.window);
    ShowWindow(target.control, how);
    return 0;
}

int ControlShow(Engine& engine, ArgList& args, Variant&) { return ShowControl(engine, args, SW_SHOWNOACTIVATE); }
int ControlHide(Engine& engine, ArgList& args, Variant&) { return ShowControl(engine, args, SW_HIDE); }

// ControlCommand(title, text, control, command, option): the kind of control
// comes from the identifier the script gave.
int ControlCommand(Engine& engine, ArgList& args, Variant& result) {
    Target target;
    if (!FindTarget(engine, args, target)) return 0;
    ThreadInputAttachment attached(target.window);
    ControlKind kind = ControlKindOf(args.at(2).AsString());
    ControlAction action = ResolveControlCommand(args.at(3).AsString(), kind);
    RunControlCommand(engine, target.control, kind, action, args.at(4), result);
    return 0;
}

// The identifier of the control that has the focus in the window.
int ControlGetFocus(Engine& engine, ArgList& args, Variant& result) {
    engine.host.ExpectMessages();
    HWND window = FindWindowOfArgs(engine, args);
    if (window == nullptr) return Fail(engine);
    HWND focus = nullptr;
    {
        ThreadInputAttachment attached(window);
        focus = GetFocus();
    }
    ControlSearch search;
    if (focus == nullptr || !search.IdentifyControl(window, focus)) return Fail(engine);
    result.SetString(search.controlId);
    return 0;
}

// The text of one part of the window's first status bar ("" when anything
// fails).
int StatusbarGetText(Engine& engine, ArgList& args, Variant& result) {
    result.SetString(std::string_view());
    engine.host.ExpectMessages();
    HWND window = FindWindowOfArgs(engine, args);
    constexpr std::string_view kStatusBar = "msctls_statusbar321";
    ControlSearch search;
    if (window == nullptr) return Fail(engine);
    if (!search.FindControl(window, kStatusBar)) {
        TraceControlMiss(engine, window, kStatusBar);
        return Fail(engine);
    }
    int32_t part = args.count() > 2 ? args.at(2).AsInt() : 1;
    std::string text;
    if (!ReadStatusbarPart(search.foundControl, part, engine.osVersion.isNT, text)) return Fail(engine);
    result.SetString(text);
    return 0;
}

constexpr BuiltinRegistration kControlBuiltins[] = {
    {"ControlFocus", ControlFocus},
    {"ControlLeftClick", ControlLeftClick},
    {"ControlSetText", ControlSetText},
    {"ControlGetText", ControlGetText},
    {"ControlGetPos", ControlGetPos},
    {"ControlMove", ControlMove},
    {"ControlEnable", ControlEnable},
    {"ControlDisable", ControlDisable},
    {"ControlShow", ControlShow},
    {"ControlHide", ControlHide},
    {"ControlCommand", ControlCommand},
    {"ControlGetFocus", ControlGetFocus},
    {"StatusbarGetText", StatusbarGetText},
};

}  // namespace

std::span<const BuiltinRegistration> ControlBuiltins() { return kControlBuiltins; }

}  // namespace kestro
