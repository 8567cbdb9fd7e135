// KS3GUI: shows one form described in the environment and writes what the
// user entered where the form's keys say.
#include "Form.h"
#include "FormEnv.h"

#include <commctrl.h>

namespace kestro {

namespace {

constexpr int kProgramIconId = 12345;

// The first argument after the program's name, its double quotes removed.
std::string FirstArgument(const char* commandLine) {
    const char* p = commandLine;
    if (*p == '"') {
        p++;
        while (*p && *p != '"') p++;
        if (*p) p++;
    } else {
        while (*p && *p != ' ' && *p != '\t') p++;
    }
    while (*p == ' ' || *p == '\t') p++;
    std::string argument;
    bool quoted = false;
    for (; *p; p++) {
        if (*p == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && (*p == ' ' || *p == '\t')) break;
        argument += *p;
    }
    return argument;
}

HICON FormIcon(HINSTANCE instance) {
    std::string path;
    if (ReadEnv("GUI.icon", path)) {
        HANDLE icon = LoadImageA(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE);
        if (icon) return static_cast<HICON>(icon);
    }
    return LoadIconA(instance, MAKEINTRESOURCEA(kProgramIconId));
}

bool RegisterFormClass(HINSTANCE instance) {
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = FormWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = FormIcon(instance);
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = kFormClassName;
    return RegisterClassA(&windowClass) != 0;
}

bool IsKeyMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

// Tab must reach the form before the dialog navigation sees it: some
// systems move the focus themselves there instead of asking the window.
bool HandleTab(const Form& form, const MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB) return false;
    if (msg.hwnd != form.window && !IsChild(form.window, msg.hwnd)) return false;
    SendMessageA(form.window, WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0, 0);
    return true;
}

int RunMessageLoop(const Form& form) {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // Escape does nothing: the form closes only through a close request.
        if (IsKeyMessage(msg.message) && msg.wParam == VK_ESCAPE) continue;
        if (IsWindow(form.window) && HandleTab(form, msg)) continue;
        HWND active = GetActiveWindow();
        if (active && IsDialogMessageA(active, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

}  // namespace

int RunForm(HINSTANCE instance) {
    Form form;
    form.noActivate = lstrcmpiA(FirstArgument(GetCommandLineA()).c_str(), "/noactivate") == 0;
    if (!RegisterFormClass(instance)) return 0;
    INITCOMMONCONTROLSEX controls = {sizeof controls, 0x13F};
    InitCommonControlsEx(&controls);
    form.previousForeground = GetForegroundWindow();
    if (BuildFormWindow(form, instance)) {
        BuildControls(form, instance);
        ShowForm(form);
        EchoFormOnHiddenDisplay(form);
        RunMessageLoop(form);
    }
    // The class can go only once its window is gone.
    UnregisterClassA(kFormClassName, instance);
    return 0;
}

}  // namespace kestro

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return kestro::RunForm(instance);
}
