#include "host/win32/MainWindow.h"

#include "host/TrayText.h"
#include "resources/ResourceIds.h"

namespace kestro {

namespace {

constexpr UINT_PTR kTrayTimer = 1;
constexpr UINT kTrayTimerMs = 750;
// The script resumes this long after "Script Paused" is chosen, so the
// user's hand is off the mouse before it acts again.
constexpr DWORD kResumeDelayMs = 1000;
constexpr int kWidth = 625;
constexpr int kHeight = 300;
constexpr UINT_PTR kEditId = 1;

// A loaded menu, destroyed with its owner.
class MenuHandle {
public:
    explicit MenuHandle(HMENU menu) : menu_(menu) {}
    ~MenuHandle() {
        if (menu_ != nullptr) DestroyMenu(menu_);
    }
    MenuHandle(const MenuHandle&) = delete;
    MenuHandle& operator=(const MenuHandle&) = delete;
    HMENU get() const { return menu_; }

private:
    HMENU menu_;
};

}  // namespace

bool MainWindow::RegisterMainWindowClass(HINSTANCE instance) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(KESTRO_ICON_RUNNING));
    windowClass.hIconSm = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(KESTRO_ICON_RUNNING), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kMainWindowClass;
    return RegisterClassExA(&windowClass) != 0;
}

MainWindow::~MainWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
}

bool MainWindow::CreateMainWindow() {
    // WM_CREATE arrives inside this call; the procedure learns the window
    // and this object from WM_NCCREATE, before it.
    CreateWindowExA(0, kMainWindowClass, kMainWindowClass, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                    kWidth, kHeight, nullptr, nullptr, instance_, this);
    if (window_ == nullptr) return false;
    edit_ = CreateWindowExA(0, "edit", "",
                            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_READONLY |
                                ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_MULTILINE,
                            0, 0, 0, 0, window_, reinterpret_cast<HMENU>(kEditId), instance_, nullptr);
    ShowWindow(window_, SW_MINIMIZE);
    ShowWindow(window_, SW_HIDE);
    return true;
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // Other windows of the class (the splash and progress windows) are
        // made without this object and get the default handling.
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        if (self != nullptr) {
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            self->window_ = window;
        }
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr || self->window_ != window) return DefWindowProcA(window, message, wParam, lParam);
    return self->OnMessage(message, wParam, lParam);
}

LRESULT MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_SIZE:
        if (edit_ != nullptr) MoveWindow(edit_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SETFOCUS:
        if (edit_ != nullptr) SetFocus(edit_);
        return 0;
    case WM_COMMAND:
        if (OnMenuCommand(LOWORD(wParam))) return 0;
        break;
    case WM_TIMER:
        KillTimer(window_, wParam);
        if (wParam == kTrayTimer) OnTrayTimer();
        return 0;
    case WM_HOTKEY:
        hotKeys_.Push(static_cast<int32_t>(wParam));
        break;
    case TrayIcon::kCallbackMessage:
        OnTrayClick(static_cast<UINT>(lParam));
        return 0;
    default:
        // The taskbar was made anew (the shell restarted): it has forgotten
        // the icon.
        if (message == taskbarCreated_ && taskbarCreated_ != 0 && tray_ && tray_->Shown()) {
            RemoveTrayIcon();
            AddTrayIcon();
        }
        break;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

void MainWindow::OnCreate() {
    tray_ = std::make_unique<TrayIcon>(window_);
    AddTrayIcon();
    SetTimer(window_, kTrayTimer, kTrayTimerMs, nullptr);
    taskbarCreated_ = RegisterWindowMessageA("TaskbarCreated");
}

// The quit message that follows makes every running loop of the script return.
void MainWindow::OnDestroy() {
    KillTimer(window_, kTrayTimer);
    RemoveTrayIcon();
    tray_.reset();
    window_ = nullptr;
    edit_ = nullptr;
    PostQuitMessage(0);
}

HICON MainWindow::Icon(int id) const {
    return static_cast<HICON>(LoadImageA(instance_, MAKEINTRESOURCEA(id), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                         GetSystemMetrics(SM_CYSMICON), LR_SHARED));
}

void MainWindow::AddTrayIcon() {
    if (!tray_ || tray_->Shown()) return;
    tray_->Add(Icon(KESTRO_ICON_RUNNING));
    UpdateTrayTip();
}

void MainWindow::RemoveTrayIcon() {
    if (tray_) tray_->Remove();
}

void MainWindow::UpdateTrayTip() {
    if (tray_) tray_->SetTip(TrayTipText(scriptName_, flags_.paused, pausedPrefix_));
}

// Every 750 ms: the icon follows the "TrayIconHide" option, and while the
// script is paused it blinks between its two pictures.
void MainWindow::OnTrayTimer() {
    if (flags_.trayIconVisible)
        AddTrayIcon();
    else
        RemoveTrayIcon();
    if (flags_.paused && tray_ && tray_->Shown()) {
        tray_->SetIcon(Icon(blinkPhase_ ? KESTRO_ICON_RUNNING : KESTRO_ICON_PAUSED));
        blinkPhase_ = !blinkPhase_;
    }
    SetTimer(window_, kTrayTimer, kTrayTimerMs, nullptr);
}

// A click pauses the script at once and opens the menu at the cursor. The
// menu's own loop runs until it closes; a choice comes as WM_COMMAND, and
// closing it without one leaves the script paused.
void MainWindow::OnTrayClick(UINT mouseMessage) {
    if (mouseMessage != WM_LBUTTONDOWN && mouseMessage != WM_RBUTTONDOWN) return;
    if (!flags_.trayMenuEnabled || menuOpen_) return;
    flags_.paused = true;
    MenuHandle menu(LoadMenuA(instance_, MAKEINTRESOURCEA(KESTRO_MENU_TRAY)));
    HMENU popup = menu.get() != nullptr ? GetSubMenu(menu.get(), 0) : nullptr;
    if (popup != nullptr) {
        CheckMenuItem(popup, KESTRO_CMD_PAUSED, MF_BYCOMMAND | MF_CHECKED);
        POINT cursor = {};
        GetCursorPos(&cursor);
        // Without the foreground the menu would not close when the user
        // clicks elsewhere.
        SetForegroundWindow(window_);
        menuOpen_ = true;
        TrackPopupMenu(popup, TPM_LEFTBUTTON, cursor.x, cursor.y, 0, window_, nullptr);
        menuOpen_ = false;
    }
    // The window may have been destroyed while the menu was open.
    if (window_ == nullptr) return;
    // Lets the menu close properly the next time it opens.
    PostMessageA(window_, WM_NULL, 0, 0);
    UpdateTrayTip();
}

bool MainWindow::OnMenuCommand(int id) {
    switch (id) {
    case KESTRO_CMD_PAUSED:
        if (tray_ && tray_->Shown()) tray_->SetIcon(Icon(KESTRO_ICON_RUNNING));
        flags_.paused = false;
        UpdateTrayTip();
        ::Sleep(kResumeDelayMs);
        return true;
    case KESTRO_CMD_EXIT:
        PostMessageA(window_, WM_CLOSE, 0, 0);
        return true;
    default:
        return false;
    }
}

void MainWindow::ShowBalloon(std::string_view title, std::string_view text, uint32_t timeoutMs,
                             uint32_t infoFlags) {
    if (tray_) tray_->ShowBalloon(title, text, timeoutMs, infoFlags);
}

}  // namespace kestro
