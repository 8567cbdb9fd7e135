#include "automation/win32/ControlCommand.h"

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/Variant.h"
#include "engine/Engine.h"

namespace kestro {

namespace {

LRESULT Send(HWND control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(control, message, wParam, lParam);
}

LPARAM TextParam(const std::string& text) { return reinterpret_cast<LPARAM>(text.c_str()); }

// List and combo boxes answer the same requests under different numbers.
struct ListMessages {
    UINT addString;
    UINT deleteString;
    UINT findStringExact;
    UINT setCurSel;
    UINT getCurSel;
    UINT getTextLen;
    UINT getText;
    UINT selectString;
    // Second notification after a selection: the one a confirmed choice
    // sends (a combo box's selection ending, a list box's double click).
    WORD confirmCode;
};

constexpr ListMessages kComboMessages = {CB_ADDSTRING, CB_DELETESTRING, CB_FINDSTRINGEXACT, CB_SETCURSEL,
                                         CB_GETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_SELECTSTRING,
                                         CBN_SELENDOK};
constexpr ListMessages kListMessages = {LB_ADDSTRING, LB_DELETESTRING, LB_FINDSTRINGEXACT, LB_SETCURSEL,
                                        LB_GETCURSEL, LB_GETTEXTLEN, LB_GETTEXT, LB_SELECTSTRING,
                                        LBN_DBLCLK};

// The searches start from the top: a start index past the first item would
// find a later duplicate (or, by prefix, a later item) before the first.
constexpr WPARAM kWholeList = static_cast<WPARAM>(-1);

// Tells the control's parent, as a user's choice would, that the selection
// changed and was confirmed.
void NotifySelection(HWND control, WORD confirmCode) {
    HWND parent = GetParent(control);
    WORD id = static_cast<WORD>(GetDlgCtrlID(control));
    LPARAM from = reinterpret_cast<LPARAM>(control);
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), from);
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, confirmCode), from);
}

// Item `index` of a list or combo box. On the NT family the wide call is
// used: some systems copy only the first character of an item of another
// process's control when asked with the ANSI call. The buffer has room to
// spare for owner-drawn items, which copy their data instead of text.
bool ReadListItem(HWND control, const ListMessages& m, WPARAM index, bool isNT, std::string& text) {
    if (!isNT) {
        LRESULT length = Send(control, m.getTextLen, index);
        if (length < 0) return false;
        std::vector<char> buffer(static_cast<size_t>(length) + 257);
        if (Send(control, m.getText, index, reinterpret_cast<LPARAM>(buffer.data())) < 0) return false;
        text.assign(buffer.data(), strnlen(buffer.data(), buffer.size()));
        return true;
    }
    LRESULT length = SendMessageW(control, m.getTextLen, index, 0);
    if (length < 0) return false;
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 257);
    if (SendMessageW(control, m.getText, index, reinterpret_cast<LPARAM>(buffer.data())) < 0) return false;
    int wide = static_cast<int>(wcsnlen(buffer.data(), buffer.size()));
    int bytes = WideCharToMultiByte(CP_ACP, 0, buffer.data(), wide, nullptr, 0, nullptr, nullptr);
    text.assign(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, buffer.data(), wide, text.data(), bytes, nullptr, nullptr);
    return true;
}

// The whole text of a control.
bool ReadText(HWND control, std::string& text) {
    LRESULT length = Send(control, WM_GETTEXTLENGTH);
    if (length <= 0) return false;
    std::vector<char> buffer(static_cast<size_t>(length) + 256);
    LRESULT copied = Send(control, WM_GETTEXT, static_cast<WPARAM>(length) + 1, reinterpret_cast<LPARAM>(buffer.data()));
    if (copied <= 0) return false;
    text.assign(buffer.data(), strnlen(buffer.data(), static_cast<size_t>(length)));
    return true;
}

bool GetSelected(HWND control, std::string& selected) {
    DWORD start = 0;
    DWORD end = 0;
    Send(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    std::string text;
    return start != end && ReadText(control, text) && SelectedText(text, start, end, selected);
}

// Line `line` (from 1) of an edit control. An empty line copies nothing,
// so only a line the control has is asked for.
bool GetLine(HWND control, int32_t line, std::string& text) {
    if (!IsEditLine(line, static_cast<int32_t>(Send(control, EM_GETLINECOUNT)))) return false;
    std::vector<char> buffer(kEditLineLimit + 1);
    std::memcpy(buffer.data(), &kEditLineLimit, sizeof kEditLineLimit);
    LRESULT copied = Send(control, EM_GETLINE, static_cast<WPARAM>(line - 1), reinterpret_cast<LPARAM>(buffer.data()));
    if (copied < 0 || copied > kEditLineLimit) return false;
    text.assign(buffer.data(), static_cast<size_t>(copied));
    // Some systems hand another process's edit control a wrong limit, so a
    // long line comes back cut short: it is then taken from the whole text.
    LRESULT start = Send(control, EM_LINEINDEX, static_cast<WPARAM>(line - 1));
    LRESULT length = start < 0 ? 0 : Send(control, EM_LINELENGTH, static_cast<WPARAM>(start));
    std::string whole;
    if (copied < length && copied < kEditLineLimit && ReadText(control, whole)) {
        text.assign(LineOfText(whole, start, length));
    }
    return true;
}

// Sets a check box or radio button to `state` when it is in `from`, and
// tells the parent as a click would.
void ChangeCheck(HWND control, WPARAM from, WPARAM state) {
    if (static_cast<WPARAM>(Send(control, BM_GETCHECK)) != from) return;
    Send(control, BM_SETCHECK, state);
    WORD id = static_cast<WORD>(GetDlgCtrlID(control));
    SendMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

void PostKey(HWND control, WPARAM key) {
    PostMessageA(control, WM_KEYDOWN, key, 0);
    PostMessageA(control, WM_KEYUP, key, 0);
}

int32_t AsInt32(LRESULT value) { return static_cast<int32_t>(value); }

// The list and combo box commands; `m` is the kind's set of messages.
void RunListCommand(Engine& engine, HWND control, const ListMessages& m, ControlAction action,
                    const Variant& option, Variant& result) {
    LRESULT answer = 0;
    switch (action) {
    case ControlAction::AddString:
        // The answer is the new item's index, or a negative error.
        if (Send(control, m.addString, 0, TextParam(option.AsString())) < 0) engine.SetError(1);
        return;
    case ControlAction::DeleteString:
        // The answer is the number of items left, or a negative error.
        if (Send(control, m.deleteString, static_cast<WPARAM>(option.AsInt())) < 0) engine.SetError(1);
        return;
    case ControlAction::FindString:
        answer = Send(control, m.findStringExact, kWholeList, TextParam(option.AsString()));
        result.SetInt(AsInt32(answer));
        if (answer < 0) engine.SetError(1);
        return;
    case ControlAction::SetCurrentSelection:
        answer = Send(control, m.setCurSel, static_cast<WPARAM>(option.AsInt()));
        break;
    case ControlAction::SelectString:
        answer = Send(control, m.selectString, kWholeList, TextParam(option.AsString()));
        break;
    case ControlAction::GetCurrentSelection: {
        std::string text;
        LRESULT index = Send(control, m.getCurSel);
        if (index < 0 || !ReadListItem(control, m, static_cast<WPARAM>(index), engine.osVersion.isNT, text)) {
            engine.SetError(1);
            return;
        }
        result.SetString(std::move(text));
        return;
    }
    default:
        return;
    }
    if (answer < 0) {
        engine.SetError(1);
        return;
    }
    NotifySelection(control, m.confirmCode);
}

void RunEditCommand(Engine& engine, HWND control, ControlAction action, const Variant& option, Variant& result) {
    std::string text;
    switch (action) {
    case ControlAction::GetSelected:
        if (!GetSelected(control, text)) {
            engine.SetError(1);
            return;
        }
        result.SetString(std::move(text));
        return;
    case ControlAction::GetLineCount:
        result.SetInt(AsInt32(Send(control, EM_GETLINECOUNT)));
        return;
    case ControlAction::GetCurrentLine:
        result.SetInt(AsInt32(Send(control, EM_LINEFROMCHAR, static_cast<WPARAM>(-1))) + 1);
        return;
    case ControlAction::EditPaste:
        Send(control, EM_REPLACESEL, TRUE, TextParam(option.AsString()));
        return;
    case ControlAction::GetLine:
        if (!GetLine(control, option.AsInt(), text)) {
            engine.SetError(1);
            return;
        }
        result.SetString(std::move(text));
        return;
    default:
        return;
    }
}

}  // namespace

void RunControlCommand(Engine& engine, HWND control, ControlKind kind, ControlAction action,
                       const Variant& option, Variant& result) {
    switch (action) {
    case ControlAction::IsVisible:
        result.SetInt(IsWindowVisible(control) ? 1 : 0);
        return;
    case ControlAction::IsEnabled:
        result.SetInt(IsWindowEnabled(control) ? 1 : 0);
        return;
    case ControlAction::TabLeft:
        PostKey(control, VK_LEFT);
        return;
    case ControlAction::TabRight:
        PostKey(control, VK_RIGHT);
        return;
    case ControlAction::CurrentTab: {
        int32_t tab = AsInt32(Send(control, TCM_GETCURSEL));
        result.SetInt(tab + 1);
        if (tab == -1) engine.SetError(1);
        return;
    }
    case ControlAction::ShowDropDown:
    case ControlAction::HideDropDown:
        if (Send(control, CB_SHOWDROPDOWN, action == ControlAction::ShowDropDown) == 0) engine.SetError(1);
        return;
    case ControlAction::AddString:
    case ControlAction::DeleteString:
    case ControlAction::FindString:
    case ControlAction::SetCurrentSelection:
    case ControlAction::GetCurrentSelection:
    case ControlAction::SelectString:
        RunListCommand(engine, control, kind == ControlKind::ComboBox ? kComboMessages : kListMessages, action,
                       option, result);
        return;
    case ControlAction::IsChecked:
        result.SetInt(Send(control, BM_GETCHECK) == BST_CHECKED ? 1 : 0);
        return;
    case ControlAction::Check:
        ChangeCheck(control, BST_UNCHECKED, BST_CHECKED);
        return;
    case ControlAction::Uncheck:
        ChangeCheck(control, BST_CHECKED, BST_UNCHECKED);
        return;
    case ControlAction::GetSelected:
    case ControlAction::GetLineCount:
    case ControlAction::GetCurrentLine:
    case ControlAction::EditPaste:
    case ControlAction::GetLine:
        RunEditCommand(engine, control, action, option, result);
        return;
    case ControlAction::None:
        engine.SetError(1);
        return;
    }
}

}  // namespace kestro
