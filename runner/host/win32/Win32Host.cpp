#include "host/win32/Win32Host.h"

#include <mmsystem.h>

#include <cstring>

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
    MessageBoxA(owner_, m.c_str(), t.c_str(), MB_ICONERROR | MB_SYSTEMMODAL | MB_SETFOREGROUND);
}

uint32_t Win32Host::Milliseconds() { return timeGetTime(); }

void Win32Host::Sleep(uint32_t ms) { ::Sleep(ms); }

std::string Win32Host::ProgramPath() {
    char path[MAX_PATH + 1];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, n < MAX_PATH ? n : MAX_PATH);
}

namespace {

constexpr char kWindowClass[] = "KestroRunWindow";

}  // namespace

Win32Host::~Win32Host() {
    if (window_ != nullptr) DestroyWindow(window_);
}

LRESULT CALLBACK Win32Host::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* host = reinterpret_cast<Win32Host*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
    case WM_HOTKEY:
        if (host != nullptr) host->PressedHotKeys().Push(static_cast<int32_t>(wParam));
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        if (host != nullptr && host->window_ == window) {
            host->window_ = nullptr;
            host->owner_ = nullptr;
        }
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

void Win32Host::OpenMainWindow() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance_;
    windowClass.lpszClassName = kWindowClass;
    RegisterClassA(&windowClass);
    // Never shown: it exists to receive WM_CLOSE and to own error boxes.
    window_ = CreateWindowExA(0, kWindowClass, "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance_, this);
    owner_ = window_;
}

bool Win32Host::PumpMessages() {
    if (!messagesExpected_) {
        // timeGetTime costs about 0.1 us under some systems, as much as a
        // short statement: it is read only every few statements, or when
        // the coarse (and cheap) tick count has moved.
        DWORD coarse = GetTickCount();
        if (++pumpsSkipped_ < kPumpsBetweenClockReads && coarse == lastCoarseTick_) return false;
        pumpsSkipped_ = 0;
        lastCoarseTick_ = coarse;
    }
    uint32_t tick = timeGetTime();
    if (!messagesExpected_ && tick == lastPumpTick_) return false;
    lastPumpTick_ = tick;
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
    if (window_ == nullptr || !PostMessageA(window_, WM_CLOSE, 0, 0)) PostQuitMessage(0);
}

bool Win32Host::RegisterHotKey(int32_t id, uint32_t modifiers, uint8_t vk) {
    return ::RegisterHotKey(window_, id, modifiers, vk) != 0;
}

void Win32Host::UnregisterHotKey(int32_t id) { ::UnregisterHotKey(window_, id); }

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
