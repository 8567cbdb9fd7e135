#include "dialogs/win32/TimedMessageBox.h"

#include <mmsystem.h>

#include <atomic>
#include <cstring>

#include "dialogs/MessageBoxTimeout.h"
#include "dialogs/win32/DialogHandles.h"

namespace kestro {

namespace {

constexpr DWORD kTimerPollMs = 10;
// The system's class of dialogs, message boxes among them.
constexpr char kDialogClass[] = "#32770";

// Shared by the script's thread and the timer thread. The script's thread
// sets `running` before the thread starts and clears it after the box has
// returned; the timer thread only reads it and writes the rest, which the
// script's thread reads after the thread has ended.
struct MessageBoxTimer {
    DWORD mainThread = 0;
    uint32_t timeoutMs = 0;
    std::atomic<bool> running{false};
    std::atomic<bool> timedOut{false};
};

BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    char name[256];
    if (GetClassNameA(window, name, sizeof name) > 0 && std::strcmp(name, kDialogClass) == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Closes the first dialog of the script's thread, which is the box in
// ordinary use, once the time is up; ends early when the box has returned.
DWORD WINAPI RunTimer(void* parameter) {
    auto& timer = *static_cast<MessageBoxTimer*>(parameter);
    DWORD start = timeGetTime();
    while (timer.running.load()) {
        if (TimeoutReached(start, timeGetTime(), timer.timeoutMs)) {
            HWND box = nullptr;
            EnumThreadWindows(timer.mainThread, FindDialog, reinterpret_cast<LPARAM>(&box));
            if (box != nullptr) {
                timer.timedOut.store(true);
                EndDialog(box, IDOK);
            }
            return 0;
        }
        Sleep(kTimerPollMs);
    }
    return 0;
}

// Waits for the timer thread to end. EndDialog from that thread sends
// messages to this one, which must keep taking them, or a box that returned
// just as the time ran out would leave both threads waiting for each other.
void Join(HANDLE thread) {
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

}  // namespace

int ShowMessageBoxWithTimeout(const std::string& text, const std::string& title, UINT type, uint32_t timeoutMs) {
    MessageBoxTimer timer;
    timer.mainThread = GetCurrentThreadId();
    timer.timeoutMs = timeoutMs;
    UniqueHandle thread;
    if (timeoutMs != 0) {
        timer.running.store(true);
        // The toolchain's C++ library has no threads of its own here.
        thread.reset(CreateThread(nullptr, 0, RunTimer, &timer, 0, nullptr));
    }
    int pressed = MessageBoxA(nullptr, text.c_str(), title.c_str(), type);
    if (thread) {
        timer.running.store(false);
        Join(thread.get());
    }
    return timer.timedOut.load() ? -1 : pressed;
}

}  // namespace kestro
