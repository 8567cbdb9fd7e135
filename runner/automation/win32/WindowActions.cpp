#include "automation/win32/WindowActions.h"

#include <array>
#include <utility>

#include "automation/win32/UniqueHandle.h"

namespace kestro {

namespace {

constexpr UINT kCloseAnswerMs = 500;

DWORD ThreadOf(HWND window) { return GetWindowThreadProcessId(window, nullptr); }

// Input states of thread pairs joined for the life of the object, undone in
// the order they were made. A join the system refuses (a thread with
// itself, a thread that is gone) is not undone.
class JoinedInput {
public:
    JoinedInput() = default;
    ~JoinedInput() {
        for (size_t i = 0; i < count_; ++i) AttachThreadInput(joins_[i].first, joins_[i].second, FALSE);
    }
    JoinedInput(const JoinedInput&) = delete;
    JoinedInput& operator=(const JoinedInput&) = delete;

    void Join(DWORD from, DWORD to) {
        if (count_ < joins_.size() && AttachThreadInput(from, to, TRUE)) joins_[count_++] = {from, to};
    }

private:
    std::array<std::pair<DWORD, DWORD>, 3> joins_{};
    size_t count_ = 0;
};

// Tapping Alt lets this thread take the foreground where the system
// would otherwise refuse it.
void TapAltTwice() {
    BYTE scan = static_cast<BYTE>(MapVirtualKeyA(VK_MENU, 0));
    for (int i = 0; i < 2; ++i) {
        keybd_event(VK_MENU, scan, 0, 0);
        keybd_event(VK_MENU, scan, KEYEVENTF_KEYUP, 0);
    }
}

}  // namespace

void ActivateWindow(HWND window) {
    if (window == nullptr) return;
    HWND front = GetForegroundWindow();
    if (front == nullptr) front = FindWindowA("Shell_TrayWnd", nullptr);
    // A window shown minimised can be the foreground window: it is
    // restored all the same.
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    if (window == front) return;
    if (SetForegroundWindow(window)) return;
    DWORD frontThread = ThreadOf(front);
    DWORD ownThread = GetCurrentThreadId();
    DWORD windowThread = ThreadOf(window);
    JoinedInput joined;
    joined.Join(ownThread, windowThread);
    joined.Join(ownThread, frontThread);
    joined.Join(frontThread, windowThread);
    if (SetForegroundWindow(window)) return;
    TapAltTwice();
    SetForegroundWindow(window);
}

void ForceCloseWindow(HWND window) {
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutA(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, kCloseAnswerMs, &answer)) return;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == 0 || processId == GetCurrentProcessId()) return;
    UniqueHandle process(OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId));
    if (process) TerminateProcess(process.Get(), 0);
}

}  // namespace kestro
