// The form window: created from the "GUI." keys, shown without activation.
#include "Form.h"
#include "FormEnv.h"

namespace kestro {

namespace {

constexpr LONG kDefaultFormStyle = static_cast<LONG>(0x80CF0000);  // WS_POPUP | WS_OVERLAPPEDWINDOW

// The top-level window titled "GUI.parent", or nullptr.
HWND FindOwner() {
    std::string title;
    // A missing or empty GUI.parent means the form has no owner.
    if (!ReadEnvTrimmed("GUI.parent", title)) return nullptr;
    return FindWindowTitled(title);
}

}  // namespace

// Reads the GUI.* keys, creates the form window and links it to form through GWLP_USERDATA, which
// FormWindowProc reads back; returns false when the window cannot be created.
bool BuildFormWindow(Form& form, HINSTANCE instance) {
    std::string title;
    ReadEnv("GUI.title", title);
    LONG style = ReadEnvNumber("GUI.style", -1);
    LONG exStyle = ReadEnvNumber("GUI.exstyle", 0);
    int x = ReadEnvNumber("GUI.x", -1);
    int y = ReadEnvNumber("GUI.y", -1);
    int width = ReadEnvNumber("GUI.w", 350);
    int height = ReadEnvNumber("GUI.h", 300);
    form.owner = FindOwner();

    // An exstyle of -1 is treated like a missing key, which defaults to 0.
    if (exStyle == -1) exStyle = 0;
    if (style == -1) style = kDefaultFormStyle;
    // Every form gets a minimise box, whatever GUI.style says.
    style |= WS_MINIMIZEBOX;

    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    // Centres on the desktop: on a desktop 1920 pixels wide, a width of 350 gives x = (1920 - 350)
    // / 2 = 785.
    if (x == -1) x = (desktop.right - width) / 2;
    if (y == -1) y = (desktop.bottom - height) / 2;

    // GUI.w and GUI.h size the client area; AdjustWindowRectEx grows it to the outer size that the
    // style's frame needs.
    RECT outer = {0, 0, width, height};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(style), FALSE, static_cast<DWORD>(exStyle));
    form.window = CreateWindowExA(static_cast<DWORD>(exStyle), kFormClassName, title.c_str(),
                                  static_cast<DWORD>(style), x, y, outer.right - outer.left,
                                  outer.bottom - outer.top, form.owner, nullptr, instance, nullptr);
    if (!form.window) return false;
    // Set only after creation, so messages sent during CreateWindowExA find no form in
    // FormWindowProc and go straight to DefWindowProcA.
    SetWindowLongPtrA(form.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&form));
    SendMessageA(form.window, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return true;
}

// Creates controls 1, 2, ... while OBJn.type is set, stopping at the first gap or at kMaxControls;
// a control that fails leaves a null slot but still counts.
void BuildControls(Form& form, HINSTANCE instance) {
    int n = 1;
    for (; n <= kMaxControls && EnvPresent(ObjKey(n, ".type")); n++) {
        // controlCount grows first so that the slot can be addressed.
        form.table.controlCount = n;
        form.table.controls[n] = CreateFormControl(form, instance, n);
    }
    // The loop ends with n one past the last present key, so the count equals the number of keys
    // found.
    form.table.controlCount = n - 1;
}

void ShowForm(Form& form) {
    // GUI.focus defaults to control 1; a number out of range or an empty slot gives no focus.
    HWND focus = form.table.At(ReadEnvNumber("GUI.focus", 1));
    if (focus) {
        SetFocus(focus);
        form.lastFocus = focus;
    }
    ShowWindow(form.window, SW_SHOWNA);
    // With noActivate, the window that was in front before is brought back to the foreground.
    if (form.noActivate && form.previousForeground) SetForegroundWindow(form.previousForeground);
    // The owner stays disabled while the form is open; FormWindowProc enables it again on
    // WM_DESTROY.
    if (form.owner) EnableWindow(form.owner, FALSE);
}

}  // namespace kestro
