/*
 * Implements the Win32 dialog built-ins and their registration table. Each handler reads its
 * arguments with the shared layout readers, shows or changes a window, then calls
 * engine.host.ExpectMessages before returning. Splash and progress windows live in the engine's
 * PopupWindows family object, so a later SplashOff or ProgressSet reaches the window an earlier
 * call opened. Each box gets a BoxWatch that lasts until the box returns.
 */
#include "dialogs/DialogBuiltins.h"

#include <windows.h>

#include "core/ErrorReporter.h"
#include "dialogs/InputBoxLayout.h"
#include "dialogs/MessageBoxTimeout.h"
#include "dialogs/win32/BoxWatch.h"
#include "dialogs/win32/InputBoxDialog.h"
#include "dialogs/win32/PopupWindows.h"
#include "dialogs/win32/TimedMessageBox.h"
#include "engine/Engine.h"

namespace kestro {

namespace {

// A handler does not know where its call stands in the line, so its fatal
// errors are shown without a marker.
constexpr int32_t kNoMarker = -1;

// Splash, progress and input windows take the host's main window as owner; MsgBox does not.
HWND OwnerOf(Engine& engine) { return static_cast<HWND>(engine.host.MainWindowHandle()); }

PopupWindows& Popups(Engine& engine) { return engine.Family<PopupWindows>(); }

// The box has no owner and comes to the foreground.
int MsgBox(Engine& engine, ArgList& args, Variant& result) {
    // The script's flags are used as given, with the foreground flag always added.
    UINT type = static_cast<UINT>(args.at(0).AsInt()) | MB_SETFOREGROUND;
    const std::string& title = args.at(1).AsString();
    const std::string& text = args.at(2).AsString();
    BoxWatch watch(BoxKind::Message, title, text);
    // A fourth argument of any value selects the timed box; a negative one waits as long as the
    // clock allows.
    if (args.count() < 4)
        result.SetInt(MessageBoxA(nullptr, text.c_str(), title.c_str(), type));
    else
        result.SetInt(ShowMessageBoxWithTimeout(text, title, type, MessageBoxTimeoutMs(args.at(3).AsInt())));
    // The box's own loop has taken the messages of its time.
    engine.host.ExpectMessages();
    return 0;
}

int InputBox(Engine& engine, ArgList& args, Variant& result) {
    InputBoxData data;
    // Five or seven arguments fail here with a parameter-count error.
    if (!ReadInputBoxArgs(args, data)) return ReportError(engine, Msg::ParameterCount, kNoMarker);
    INT_PTR ended = 0;
    {
        BoxWatch watch(BoxKind::Input, data.title, data.prompt);
        ended = ShowInputBox(OwnerOf(engine), data);
    }
    engine.host.ExpectMessages();
    result.SetString(std::move(data.text));
    // The text is returned whatever the ending; any ending other than OK also sets error 1.
    if (ended != IDOK) engine.SetError(1);
    return 0;
}

int SplashImageOn(Engine& engine, ArgList& args, Variant&) {
    bool shown = Popups(engine).ShowSplashImage(OwnerOf(engine), ReadSplashArgs(args, SplashKind::Image));
    engine.host.ExpectMessages();
    // A picture that fails to load is reported only after messages are expected.
    return shown ? 0 : ReportError(engine, Msg::PictureLoad, kNoMarker);
}

int SplashTextOn(Engine& engine, ArgList& args, Variant&) {
    Popups(engine).ShowSplashText(OwnerOf(engine), ReadSplashArgs(args, SplashKind::Text));
    engine.host.ExpectMessages();
    return 0;
}

int SplashOff(Engine& engine, ArgList&, Variant&) {
    Popups(engine).CloseSplash();
    engine.host.ExpectMessages();
    return 0;
}

int ProgressOn(Engine& engine, ArgList& args, Variant&) {
    Popups(engine).ShowProgress(OwnerOf(engine), ReadProgressArgs(args));
    engine.host.ExpectMessages();
    return 0;
}

int ProgressSet(Engine& engine, ArgList& args, Variant&) {
    Popups(engine).UpdateProgress(ReadProgressSetArgs(args));
    engine.host.ExpectMessages();
    return 0;
}

int ProgressOff(Engine& engine, ArgList&, Variant&) {
    Popups(engine).CloseProgress();
    engine.host.ExpectMessages();
    return 0;
}

constexpr BuiltinRegistration kDialogBuiltins[] = {
    {"MsgBox", MsgBox},
    {"InputBox", InputBox},
    {"SplashImageOn", SplashImageOn},
    {"SplashTextOn", SplashTextOn},
    {"SplashOff", SplashOff},
    {"ProgressOn", ProgressOn},
    {"ProgressSet", ProgressSet},
    {"ProgressOff", ProgressOff},
};

}  // namespace

std::span<const BuiltinRegistration> DialogBuiltins() { return kDialogBuiltins; }

}  // namespace kestro
