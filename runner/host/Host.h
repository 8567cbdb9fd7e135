// What the portable engine asks of the system. The product implements it with
// Win32 (host/win32); native tests use a headless fake.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "automation/KeyNames.h"
#include "host/HotKeys.h"
#include "host/TrayFlags.h"

namespace kestro {

// The system's version as reported, before the engine derives its flags.
struct OsVersionInfo {
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
    uint32_t platformId = 0;  // 2: the NT family
    std::string csdVersion;   // service-pack text
};

// The local time, fields as the macros show them.
struct LocalTime {
    int32_t second = 0;
    int32_t minute = 0;
    int32_t hour = 0;        // 0-23
    int32_t dayOfMonth = 1;  // 1-31
    int32_t month = 1;       // 1-12
    int32_t year = 1970;
    int32_t dayOfWeek = 1;   // 1 (Sunday) to 7
    int32_t dayOfYear = 1;   // 1-366
};

enum class RegistryRoot { LocalMachine, CurrentUser, Users };

enum class SystemText { ComputerName, UserName, WindowsDirectory, SystemDirectory, WorkingDirectory };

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

    // The window that stands for the run; closing it ends the run. Its tray
    // icon shows `scriptName` (the file name of the script) as its tip.
    virtual void OpenMainWindow(std::string_view scriptName) = 0;
    virtual std::string MainWindowTitle() = 0;
    virtual void SetMainWindowTitle(std::string_view title) = 0;
    // A balloon over the tray icon (title and text already cut to what the
    // shell holds); the shell ignores it while the icon is hidden.
    virtual void ShowTrayBalloon(std::string_view title, std::string_view text, uint32_t timeoutMs,
                                 uint32_t infoFlags) = 0;
    // The pause and the tray's switches.
    TrayFlags& Tray() { return trayFlags_; }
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

    // System queries of the macros. A failed query gives "" (or nothing).
    virtual OsVersionInfo QueryOsVersion() = 0;
    virtual LocalTime ReadLocalTime() = 0;
    // A string value of the registry; an empty value name is the key's default.
    virtual std::string ReadRegistryText(RegistryRoot root, std::string_view key,
                                         std::string_view valueName) = 0;
    virtual std::string QuerySystemText(SystemText what) = 0;
    // `path` made absolute against the current directory.
    virtual std::string FullPathOf(std::string_view path) = 0;
    // The file version of the program's own file, as its two 32-bit halves;
    // false when the file has no version block.
    virtual bool ProgramFileVersion(uint32_t& versionMS, uint32_t& versionLS) = 0;
    // The local host's addresses in dotted form, in the resolver's order.
    virtual std::vector<std::string> LocalAddresses() = 0;
    // Right and bottom edges of the desktop window.
    virtual void DesktopEdges(int32_t& right, int32_t& bottom) = 0;

    // System-wide hot keys of the main window (modifier bits Alt 1, Ctrl 2,
    // Shift 4, Win 8); false when the system refuses, e.g. because another
    // program holds the combination.
    virtual bool RegisterHotKey(int32_t id, uint32_t modifiers, uint8_t vk) = 0;
    virtual void UnregisterHotKey(int32_t id) = 0;
    // The keyboard layout's key for a character.
    virtual CharToKey KeyLayout() = 0;
    // Ids of pressed hot keys; the main window's procedure queues them.
    HotKeyQueue& PressedHotKeys() { return pressedHotKeys_; }

private:
    HotKeyQueue pressedHotKeys_;
    TrayFlags trayFlags_;
};

}  // namespace kestro
