#include "host/win32/Win32Host.h"

#include <mmsystem.h>

#include <cstring>

#include "core/Messages.h"

namespace kestro {

bool ErrorsToStderr() {
    char value[16];
    DWORD n = GetEnvironmentVariableA("KESTRO_ERRORS", value, sizeof value);
    return n > 0 && n < sizeof value && std::strcmp(value, "stderr") == 0;
}

void WriteBoxToStderr(std::string_view title, std::string_view text) {
    std::string out;
    out.reserve(title.size() + text.size() + 2);
    out.append(title).append("\n").append(text).append("\n");
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    if (err != nullptr && err != INVALID_HANDLE_VALUE)
        WriteFile(err, out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
}

std::string Win32Host::LoadMessage(int number) {
    char buffer[4096];
    int n = LoadStringA(instance_, static_cast<UINT>(number), buffer, sizeof buffer);
    return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

void Win32Host::ShowErrorBox(std::string_view title, std::string_view text) {
    if (errorsToStderr_) {
        WriteBoxToStderr(title, text);
        return;
    }
    std::string t(title), m(text);
    HWND owner = owner_ != nullptr ? owner_ : MainHandle();
    MessageBoxA(owner, m.c_str(), t.c_str(), MB_ICONERROR | MB_SYSTEMMODAL | MB_SETFOREGROUND);
}

uint32_t Win32Host::Milliseconds() { return timeGetTime(); }

void Win32Host::Sleep(uint32_t ms) { ::Sleep(ms); }

std::string Win32Host::ProgramPath() {
    char path[MAX_PATH + 1];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, n < MAX_PATH ? n : MAX_PATH);
}

Win32Host::~Win32Host() = default;

void Win32Host::OpenMainWindow(std::string_view scriptName) {
    MainWindow::RegisterMainWindowClass(instance_);
    auto window = std::make_unique<MainWindow>(instance_, Tray(), PressedHotKeys(), std::string(scriptName),
                                               LoadMessage(static_cast<int>(Msg::PausedPrefix)));
    if (window->CreateMainWindow()) mainWindow_ = std::move(window);
}

std::string Win32Host::MainWindowTitle() {
    // The longest title a window can hold.
    std::string title(32767, '\0');
    int n = GetWindowTextA(MainHandle(), title.data(), static_cast<int>(title.size()));
    title.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return title;
}

void Win32Host::SetMainWindowTitle(std::string_view title) {
    std::string text(title);
    SetWindowTextA(MainHandle(), text.c_str());
}

void Win32Host::ShowTrayBalloon(std::string_view title, std::string_view text, uint32_t timeoutMs,
                                uint32_t infoFlags) {
    if (mainWindow_) mainWindow_->ShowBalloon(title, text, timeoutMs, infoFlags);
}

bool Win32Host::PumpMessages() {
    // While paused every pass looks, so the click that resumes gets through.
    if (!messagesExpected_ && !Tray().paused) {
        // The fine clock costs about 0.1 us under some systems, as much as
        // a short statement: it is read only every few statements, or when
        // the coarse (and cheap) tick count has moved. It is the
        // performance counter, not the multimedia clock of the script's
        // time-outs, so a script that never waits does not load winmm.
        DWORD coarse = GetTickCount();
        if (++pumpsSkipped_ < kPumpsBetweenClockReads && coarse == lastCoarseTick_) return false;
        pumpsSkipped_ = 0;
        lastCoarseTick_ = coarse;
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        if (static_cast<uint64_t>(now.QuadPart) - lastPumpCount_ < countsPerMs_) return false;
        lastPumpCount_ = static_cast<uint64_t>(now.QuadPart);
    }
    messagesExpected_ = false;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) return true;
        // Without a window (it could not be created) hot keys come to the thread.
        if (message.message == WM_HOTKEY && message.hwnd == nullptr)
            PressedHotKeys().Push(static_cast<int32_t>(message.wParam));
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return false;
}

void Win32Host::PostCloseToMainWindow() {
    // Without a window (it could not be created) the quit comes directly, so
    // the loops waiting for it still end.
    ExpectMessages();
    HWND window = MainHandle();
    if (window == nullptr || !PostMessageA(window, WM_CLOSE, 0, 0)) PostQuitMessage(0);
}

bool Win32Host::RegisterHotKey(int32_t id, uint32_t modifiers, uint8_t vk) {
    return ::RegisterHotKey(MainHandle(), id, modifiers, vk) != 0;
}

void Win32Host::UnregisterHotKey(int32_t id) { ::UnregisterHotKey(MainHandle(), id); }

CharToKey Win32Host::KeyLayout() {
    return [](char c) -> int16_t { return VkKeyScanA(c); };
}

void Win32Host::WaitForQuit() {
    MSG message;
    // GetMessage gives 0 for WM_QUIT and -1 on failure; both end the wait.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace kestro
