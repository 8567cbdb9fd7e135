#include "dialogs/win32/InputBoxDialog.h"

#include "resources/ResourceIds.h"

namespace kestro {

namespace {

// The text is read into this many bytes, so at most 255 characters come back.
constexpr int kTextBuffer = 256;

// The call's record, from WM_INITDIALOG on; null before.
InputBoxData* DataOf(HWND dialog) { return reinterpret_cast<InputBoxData*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

void Move(HWND window, const Bounds& b) { MoveWindow(window, b.x, b.y, b.width, b.height, FALSE); }

Bounds WindowBounds(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// A control's place in the dialog's client area.
Bounds ControlBounds(HWND dialog, int id) {
    RECT r = {};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void OnInitDialog(HWND dialog, const InputBoxData& data) {
    if (!data.title.empty()) SetWindowTextA(dialog, data.title.c_str());
    if (!data.prompt.empty()) SetDlgItemTextA(dialog, KESTRO_INPUT_PROMPT, data.prompt.c_str());
    if (!data.text.empty()) SetDlgItemTextA(dialog, KESTRO_INPUT_EDIT, data.text.c_str());
    if (data.passwordChar != 0)
        SendDlgItemMessageA(dialog, KESTRO_INPUT_EDIT, EM_SETPASSWORDCHAR,
                            static_cast<unsigned char>(data.passwordChar), 0);
    RECT r = {};
    GetWindowRect(dialog, &r);
    InputBoxPlacement place = PlaceInputBox(r.left, r.top, r.right, r.bottom, data);
    Move(dialog, place.bounds);
    if (place.centre) {
        // At the size the box took: the minimum size may have enlarged it.
        Bounds desktop = WindowBounds(GetDesktopWindow());
        Bounds now = WindowBounds(dialog);
        Move(dialog, CentreOnDesktop(desktop.width, desktop.height, now.width, now.height));
    }
    // The layout runs once before the box shows.
    RECT client = {};
    GetClientRect(dialog, &client);
    PostMessageA(dialog, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

void OnSize(HWND dialog, int clientWidth, int clientHeight) {
    InputBoxControls c = LayOutInputBox(clientWidth, clientHeight, ControlBounds(dialog, IDOK),
                                        ControlBounds(dialog, IDCANCEL),
                                        ControlBounds(dialog, KESTRO_INPUT_EDIT).height);
    Move(GetDlgItem(dialog, IDOK), c.ok);
    Move(GetDlgItem(dialog, IDCANCEL), c.cancel);
    Move(GetDlgItem(dialog, KESTRO_INPUT_EDIT), c.edit);
    Move(GetDlgItem(dialog, KESTRO_INPUT_PROMPT), c.prompt);
    InvalidateRect(dialog, nullptr, TRUE);
}

void OnCommand(HWND dialog, InputBoxData& data, int id) {
    if (id == IDOK) {
        char text[kTextBuffer] = {};
        GetDlgItemTextA(dialog, KESTRO_INPUT_EDIT, text, kTextBuffer);
        data.text = text;
        EndDialog(dialog, IDOK);
    } else if (id == IDCANCEL) {
        // Also the close box and Escape.
        data.text.clear();
        EndDialog(dialog, IDCANCEL);
    }
}

INT_PTR CALLBACK InputBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETMINMAXINFO) {
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {kInputBoxMinWidth, kInputBoxMinHeight};
        return TRUE;
    }
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        OnInitDialog(dialog, *reinterpret_cast<InputBoxData*>(lParam));
        // The system then gives the focus to the edit field.
        return TRUE;
    }
    InputBoxData* data = DataOf(dialog);
    if (data == nullptr) return FALSE;
    switch (message) {
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) OnSize(dialog, LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case WM_COMMAND:
        OnCommand(dialog, *data, LOWORD(wParam));
        return LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL;
    default:
        return FALSE;
    }
}

}  // namespace

INT_PTR ShowInputBox(HWND owner, InputBoxData& data) {
    INT_PTR ended = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(KESTRO_DIALOG_INPUT), owner,
                                    InputBoxProc, reinterpret_cast<LPARAM>(&data));
    // Also when the box could not be made, or went with its owner.
    if (ended != IDOK) data.text.clear();
    return ended;
}

}  // namespace kestro
