// The form's window procedure: focus memory, Tab, help, close, and the
// actions the environment attaches to each control's notifications.
#include "Form.h"
#include "FormEnv.h"

#include <commctrl.h>

namespace kestro {

namespace {

Form* FormOf(HWND window) {
    return reinterpret_cast<Form*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

bool ClassIs(HWND window, const char* name) {
    return lstrcmpiA(ClassNameOf(window).c_str(), name) == 0;
}

// Runs "OBJ" n suffix k for k = 1, 2, ... up to the first missing key;
// numbers outside the table are skipped.
template <typename Action>
void ForEachListed(const Form& form, int n, const std::string& suffix, Action action) {
    for (int k = 1; EnvPresent(ObjKey(n, suffix, k)); k++) {
        int target = ReadEnvNumber(ObjKey(n, suffix, k), 0);
        if (form.table.InRange(target)) action(form.table.controls[target]);
    }
}

// The disable, enable, hide and show lists; prefix is "" or ".checked" etc.
void RunVisibilityLists(const Form& form, int n, const std::string& prefix) {
    ForEachListed(form, n, prefix + ".disable", [](HWND c) { EnableWindow(c, FALSE); });
    ForEachListed(form, n, prefix + ".enable", [](HWND c) { EnableWindow(c, TRUE); });
    ForEachListed(form, n, prefix + ".hide", [](HWND c) { ShowWindow(c, SW_HIDE); });
    ForEachListed(form, n, prefix + ".show", [](HWND c) { ShowWindow(c, SW_SHOWNA); });
}

// Check boxes, three-state boxes and group boxes; not radio or push buttons.
void RunStateActions(const Form& form, int n, HWND button) {
    LONG_PTR style = GetWindowLongPtrA(button, GWL_STYLE);
    if (!(style & 0x3) || !(style & 0x6)) return;
    LRESULT state = SendMessageA(button, BM_GETCHECK, 0, 0);
    const char* word = state == BST_UNCHECKED ? ".unchecked" : state == BST_CHECKED ? ".checked" : ".indeterminate";
    RunVisibilityLists(form, n, word);
}

void CopyTextTo(const Form& form, int n, const std::string& text) {
    ForEachListed(form, n, ".settext", [&text](HWND c) { SetWindowTextA(c, text.c_str()); });
}

// The selected item; with none, "" for a list and the edit field's text
// for a combo box.
std::string SelectedItem(HWND control, bool isList) {
    LRESULT selected = SendMessageA(control, isList ? LB_GETCURSEL : CB_GETCURSEL, 0, 0);
    if (selected < 0) return isList ? "" : WindowText(control);
    return ItemText(control, isList, selected);
}

void RunControlActions(Form& form, int n) {
    RunVisibilityLists(form, n, "");
    if (ReadEnvNumber(ObjKey(n, ".submit"), 0) == 1) WriteResult(form.table, Outcome::Submit);
    std::string command;
    if (ReadEnv(ObjKey(n, ".run"), command)) StartProgram(command);
    HWND window = form.window;
    if (ReadEnvNumber(ObjKey(n, ".close"), 0) == 1) SendMessageA(window, WM_CLOSE, 0, 0);
    if (ReadEnvNumber(ObjKey(n, ".cancel"), 0) == 1) {
        WriteResult(form.table, Outcome::Cancel);
        // Already closed by ".close": no second close, no second "GUI.run".
        if (IsWindow(window)) SendMessageA(window, WM_CLOSE, 0, 0);
    }
}

// What a control's notification runs, by the class of the control.
void OnControlNotification(Form& form, HWND control, int n, int code) {
    if (form.destroying || !form.table.InRange(n)) return;
    if (ClassIs(control, "Button")) {
        if (code != BN_CLICKED) return;
        RunStateActions(form, n, control);
        CopyTextTo(form, n, WindowText(control));
    } else if (ClassIs(control, "Static")) {
        if (code != STN_CLICKED) return;
        CopyTextTo(form, n, WindowText(control));
    } else if (ClassIs(control, "Edit")) {
        if (code != EN_KILLFOCUS) return;
        CopyTextTo(form, n, WindowText(control));
    } else if (ClassIs(control, "SysDateTimePick32")) {
        if (code != static_cast<int>(DTN_DATETIMECHANGE)) return;
        CopyTextTo(form, n, WindowText(control));
    } else if (ClassIs(control, "ListBox")) {
        if (code != LBN_SELCHANGE) return;
        CopyTextTo(form, n, SelectedItem(control, true));
    } else if (ClassIs(control, "ComboBox")) {
        if (code != CBN_SELCHANGE) return;
        CopyTextTo(form, n, SelectedItem(control, false));
    } else {
        return;
    }
    RunControlActions(form, n);
}

void TrackFocus(Form& form) {
    HWND focus = GetFocus();
    if (focus == form.window) {
        if (form.lastFocus && IsWindow(form.lastFocus)) SetFocus(form.lastFocus);
    } else if (focus && IsChild(form.window, focus)) {
        form.lastFocus = focus;
    }
}

// Tab puts a tab character into a writable edit field and never moves the
// focus.
void InsertTab() {
    HWND focus = GetFocus();
    if (!focus || !ClassIs(focus, "edit")) return;
    if (GetWindowLongPtrA(focus, GWL_STYLE) & ES_READONLY) return;
    SendMessageA(focus, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("\t"));
}

void StartFromKey(const char* key) {
    std::string command;
    if (ReadEnv(key, command)) StartProgram(command);
}

}  // namespace

LRESULT CALLBACK FormWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Form* form = FormOf(window);
    if (!form) return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
        TrackFocus(*form);
        break;
    case WM_NEXTDLGCTL:
        InsertTab();
        break;
    case WM_HELP:
        StartFromKey("GUI.help");
        break;
    case WM_COMMAND:
        // The identifier names the control. Enter in the dialog navigation
        // sends "control 1 clicked" with the focused control in lParam on
        // some systems, so lParam only tells that a control sent it.
        if (lParam) {
            int n = LOWORD(wParam);
            if (HWND control = form->table.At(n)) OnControlNotification(*form, control, n, HIWORD(wParam));
        }
        break;
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->code == static_cast<UINT>(DTN_DATETIMECHANGE) &&
            ClassIs(header->hwndFrom, "SysDateTimePick32")) {
            OnControlNotification(*form, header->hwndFrom, static_cast<int>(header->idFrom), header->code);
        }
        break;
    }
    case WM_SYSCOMMAND:
        if (wParam == SC_CLOSE) WriteResult(form->table, Outcome::Cancel);
        break;
    case WM_CLOSE:
        StartFromKey("GUI.run");
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        form->destroying = true;
        if (form->owner) EnableWindow(form->owner, TRUE);
        PostQuitMessage(0);
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace kestro
