// What the portable engine asks of the system. The product implements it with
// Win32 (host/win32); native tests use a headless fake.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
    // Full path of the running program's own file.
    virtual std::string ProgramPath() = 0;

    // The window that stands for the run; closing it ends the run.
    virtual void OpenMainWindow() = 0;
    // Dispatches every pending window message; true when the quit message
    // came (it is not dispatched, and the pumping stops there).
    virtual bool PumpMessages() = 0;
    // Asks the main window to close; its destruction brings the quit message.
    virtual void PostCloseToMainWindow() = 0;
    // Dispatches messages until the quit message comes.
    virtual void WaitForQuit() = 0;
};

}  // namespace kestro
