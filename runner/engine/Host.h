// What the engine asks of the system to run a script: the main window and
// its messages, waits and the clock, message texts and error boxes. The
// product implements it with Win32 (host/win32); native tests use a headless
// stand-in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/HostEvents.h"

namespace kestro {

class Host {
public:
    virtual ~Host() = default;

    // Text of a message of the string table.
    virtual std::string LoadMessage(int number) = 0;
    // A modal error box (error icon, system-modal, in the foreground), owned
    // by the main window once it exists.
    virtual void ShowErrorBox(std::string_view title, std::string_view text) = 0;
    // Millisecond counter; elapsed times are unsigned 32-bit differences.
    virtual uint32_t Milliseconds() = 0;
    virtual void Sleep(uint32_t ms) = 0;

    // The window that stands for the run; closing it ends the run. Its tray
    // icon shows `scriptName` (the file name of the script) as its tip.
    virtual void OpenMainWindow(std::string_view scriptName) = 0;
    virtual std::string MainWindowTitle() = 0;
    virtual void SetMainWindowTitle(std::string_view title) = 0;
    // The main window as an opaque value (the window's handle on Win32): the
    // owner of the boxes and windows that built-ins show. Null when there
    // is none.
    virtual void* MainWindowHandle() { return nullptr; }
    // Dispatches every pending window message; true when the quit message
    // came (it is not dispatched, and the pumping stops there). A host may
    // look at its queue at most once per tick of the millisecond clock,
    // unless ExpectMessages() was called since.
    virtual bool PumpMessages() = 0;
    // The script has just acted on a window (or posted to one): the next
    // pump must look at the queue, so the statement after sees the effect.
    virtual void ExpectMessages() {}
    // Asks the main window to close; its destruction brings the quit message.
    virtual void PostCloseToMainWindow() = 0;
    // Dispatches messages until the quit message comes.
    virtual void WaitForQuit() = 0;

    // Recorded by the main window's procedure while messages are pumped.
    TrayFlags& Tray() { return trayFlags_; }
    HotKeyQueue& PressedHotKeys() { return pressedHotKeys_; }

private:
    HotKeyQueue pressedHotKeys_;
    TrayFlags trayFlags_;
};

}  // namespace kestro
