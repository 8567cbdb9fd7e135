// The engine's host on Win32.
#pragma once

#include <windows.h>

#include <memory>

#include "engine/Host.h"
#include "engine/SystemQueries.h"
#include "host/HostFamily.h"
#include "host/win32/MainWindow.h"

namespace kestro {

// When the environment variable KESTRO_ERRORS is "stderr", boxes are written
// to standard error instead, so an unattended run never blocks on one.
bool ErrorsToStderr();
void WriteBoxToStderr(std::string_view title, std::string_view text);

// The one host of the program: every interface the engine and the host's
// family ask of the system.
class Win32Host final : public Host, public SystemQueries, public HotKeyHost, public TrayHost {
public:
    explicit Win32Host(HINSTANCE instance) : instance_(instance), errorsToStderr_(ErrorsToStderr()) {}
    ~Win32Host() override;
    Win32Host(const Win32Host&) = delete;
    Win32Host& operator=(const Win32Host&) = delete;

    std::string LoadMessage(int number) override;
    void ShowErrorBox(std::string_view title, std::string_view text) override;
    uint32_t Milliseconds() override;
    void Sleep(uint32_t ms) override;
    std::string ProgramPath() override;
    void OpenMainWindow(std::string_view scriptName) override;
    std::string MainWindowTitle() override;
    void SetMainWindowTitle(std::string_view title) override;
    void* MainWindowHandle() override { return MainHandle(); }
    void ShowTrayBalloon(std::string_view title, std::string_view text, uint32_t timeoutMs,
                         uint32_t infoFlags) override;
    bool PumpMessages() override;
    void ExpectMessages() override { messagesExpected_ = true; }
    void PostCloseToMainWindow() override;
    void WaitForQuit() override;

    // System queries of the macros (SystemQueries.cpp, ProgramVersion.cpp,
    // LocalAddresses.cpp).
    OsVersionInfo QueryOsVersion() override;
    LocalTime ReadLocalTime() override;
    std::string ReadRegistryText(RegistryRoot root, std::string_view key,
                                 std::string_view valueName) override;
    std::string QuerySystemText(SystemText what) override;
    std::string FullPathOf(std::string_view path) override;
    bool ProgramFileVersion(uint32_t& versionMS, uint32_t& versionLS) override;
    std::vector<std::string> LocalAddresses() override;
    void DesktopEdges(int32_t& right, int32_t& bottom) override;

    bool RegisterHotKey(int32_t id, uint32_t modifiers, uint8_t vk) override;
    void UnregisterHotKey(int32_t id) override;
    CharToKey KeyLayout() override;

    void SetOwnerWindow(HWND owner) { owner_ = owner; }

private:
    static uint64_t CountsPerMs() {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<uint64_t>(frequency.QuadPart) / 1000;
    }
    // The main window while it exists, else null.
    HWND MainHandle() const { return mainWindow_ ? mainWindow_->Handle() : nullptr; }

    HINSTANCE instance_;
    std::unique_ptr<MainWindow> mainWindow_;
    // Owner of error boxes when set; otherwise the main window.
    HWND owner_ = nullptr;
    bool errorsToStderr_;
    // Looking at an empty queue costs more than a whole statement under
    // some systems; within one tick of the clock nothing from outside is
    // late by more than that tick. The fine clock costs about four short
    // statements there, so it is read every 64 passes, or at once when the
    // coarse tick moves: a statement would have to take a quarter of a
    // coarse tick for a message to wait longer than that tick.
    static constexpr uint32_t kPumpsBetweenClockReads = 64;
    uint64_t lastPumpCount_ = 0;
    uint64_t countsPerMs_ = CountsPerMs();
    DWORD lastCoarseTick_ = 0;
    uint32_t pumpsSkipped_ = 0;
    bool messagesExpected_ = true;
};

}  // namespace kestro
