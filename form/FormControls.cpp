// One numbered control: its type, style, size, font, tooltip and content.
#include "Form.h"
#include "FormEnv.h"

#include <commctrl.h>

#include <cstring>

namespace kestro {

namespace {

// Kind selects the per-type work in ControlStyle and DoTypeWork; several kinds share one window
// class, so the class alone cannot tell them apart.
enum class Kind { Label, Button, Edit, Input, Group, CheckBox, Radio, Combo, List, Date, Picture, Icon };

// Fixed fills a missing .w or .h from the type's defaults, Fitted measures the caption when .w is
// missing, and OwnImage takes the size of the loaded icon.
enum class Sizing { Fixed, Fitted, OwnImage };

// One row of kTypes: how a .type name maps to a window class, its styles, its sizing and whether
// it takes a caption.
struct ControlType {
    const char* name;
    Kind kind;
    const char* className;
    DWORD defaultStyle;
    DWORD forcedStyle;  // added to a style given in ".style"
    DWORD defaultExStyle;
    Sizing sizing;
    // Used only under Sizing::Fixed, for a missing .w or .h.
    int defaultWidth;
    int defaultHeight;
    // Only types with a caption pass .text, or .file when present, as the window text at creation.
    bool hasCaption;
};

// clang-format off
const ControlType kTypes[] = {
    {"label",    Kind::Label,    "static",            0x50000100, 0x50020000, 0,     Sizing::Fitted,   0,   0,   true},
    {"button",   Kind::Button,   "button",            0x50030000, 0x50030000, 0x100, Sizing::Fitted,   0,   0,   true},
    {"edit",     Kind::Edit,     "edit",              0x503310C4, 0x50030004, 0x200, Sizing::Fixed,    200, 150, true},
    {"input",    Kind::Input,    "edit",              0x50030080, 0x50030000, 0x200, Sizing::Fixed,    200, 20,  true},
    {"group",    Kind::Group,    "button",            0x50020007, 0x50020000, 0,     Sizing::Fixed,    200, 150, true},
    {"checkbox", Kind::CheckBox, "button",            0x50010003, 0x50010000, 0,     Sizing::Fitted,   0,   0,   true},
    {"radio",    Kind::Radio,    "button",            0x50010009, 0x50010000, 0,     Sizing::Fitted,   0,   0,   true},
    {"combo",    Kind::Combo,    "Combobox",          0x50030142, 0x50030000, 0x200, Sizing::Fixed,    200, 150, false},
    {"list",     Kind::List,     "Listbox",           0x50A30003, 0x50030000, 0x200, Sizing::Fixed,    200, 150, false},
    {"date",     Kind::Date,     "SysDateTimePick32", 0x50030014, 0x50030010, 0x200, Sizing::Fixed,    200, 20,  false},
    {"picture",  Kind::Picture,  "static",            0x5002000E, 0,          0,     Sizing::Fixed,    150, 150, false},
    {"icon",     Kind::Icon,     "static",            0x50030103, 0x50030000, 0,     Sizing::OwnImage, 0,   0,   false},
};
// clang-format on

// Longer type names than this do not fit the 15-byte buffer they are read with.
constexpr unsigned kTypeBufferSize = 15;

// Matches OBJn.type against kTypes without regard to case, so "Button" finds the button row; an
// unknown or unreadable name gives null, and CreateFormControl then leaves the slot empty.
const ControlType* FindType(int n) {
    std::string name;
    if (!ReadEnv(ObjKey(n, ".type"), name, kTypeBufferSize)) return nullptr;
    for (const ControlType& type : kTypes) {
        if (lstrcmpiA(type.name, name.c_str()) == 0) return &type;
    }
    return nullptr;
}

// A given style gets the type's forced bits; -1 means the default.
DWORD ControlStyle(const ControlType& type, LONG given) {
    // A picture takes its default style whatever .style says.
    if (type.kind == Kind::Picture || given == -1) return type.defaultStyle;
    // The given style is ORed with the forced bits: a label given 0x1 gets 0x1 | 0x50020000 =
    // 0x50020001.
    DWORD style = static_cast<DWORD>(given) | type.forcedStyle;
    switch (type.kind) {
    // An input field stays single-line even when the given style asks for several lines.
    case Kind::Input: style &= ~static_cast<DWORD>(ES_MULTILINE); break;
    // Group, check box, radio and icon add their low bits only when the given style has none of
    // them, so a nonzero low value that was given is kept.
    case Kind::Group: if (!(style & 0x7)) style |= 0x7; break;
    case Kind::CheckBox: if (!(style & 0x3)) style |= 0x3; break;
    case Kind::Radio: if (!(style & 0x9)) style |= 0x9; break;
    case Kind::Icon: if (!(style & 0x3)) style |= SS_ICON; break;
    default: break;
    }
    return style;
}

// Where a control goes; -1 in width or height means the key was missing.
struct Placement {
    int x, y, width, height;
};

// Moves a label, button, check box or radio button to the size of its
// caption, measured in the device context as the control hands it out
// (its own font is not selected yet).
void FitToCaption(HWND control, Kind kind, const std::string& caption, const Placement& at) {
    // Stays 0 x 0 when the control hands out no device context.
    SIZE text = {0, 0};
    if (HDC dc = GetDC(control)) {
        GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
        ReleaseDC(control, dc);
    }
    int width = text.cx;
    int height = text.cy;
    // A button gets 4 more pixels of height, a check box 12 and a radio button 8 more of width: a
    // 40 x 13 caption on a check box becomes 52 x 13.
    if (kind == Kind::Button) height += 4;
    if (kind == Kind::CheckBox) width += 12;
    if (kind == Kind::Radio) width += 8;
    // A given .h overrides the measured height; the width is always measured, since callers run
    // this only when .w is missing.
    if (at.height != -1) height = at.height;
    MoveWindow(control, at.x, at.y, width, height, TRUE);
}

// Only an OBJn.font key creates a font; .fontsize in points defaults to 9 and .fontweight to 400.
void ApplyFont(Form& form, HWND control, int n) {
    std::string face;
    if (!ReadEnvTrimmed(ObjKey(n, ".font"), face)) return;
    int size = ReadEnvNumber(ObjKey(n, ".fontsize"), 9);
    int weight = ReadEnvNumber(ObjKey(n, ".fontweight"), 400);
    HDC screen = GetDC(nullptr);
    int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A negative height requests that character height in pixels: 9 points at 96 pixels per inch
    // gives -(9 * 96 / 72) = -12.
    HFONT font = CreateFontA(-(size * pixelsPerInch / 72), 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                             face.c_str());
    if (!font) return;
    // form.fonts deletes the font when the form goes; the control only uses it.
    form.fonts.emplace_back(font);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// Each control with a tip has a tooltip window of its own.
void AddTooltip(Form& form, HWND control, int n, HINSTANCE instance) {
    // The tooltip's parent is the control, while the tool is registered by the control's handle
    // under the form window, and TTF_SUBCLASS lets the tooltip take the control's mouse messages
    // itself.
    std::string tip;
    if (!ReadEnvTrimmed(ObjKey(n, ".tooltip"), tip)) return;
    HWND tooltip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, control, nullptr, instance, nullptr);
    if (!tooltip) return;
    TOOLINFOA tool;
    std::memset(&tool, 0, sizeof tool);
    // The older record size is the one every version of the library accepts.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = form.window;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = tip.data();
    SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

// Only a value that parses to exactly 1 checks the button; any other value, or none, leaves it
// unchecked.
void CheckIfSelected(HWND control, int n) {
    // ".selected" is read with a 255-byte buffer.
    if (ReadEnvNumber(ObjKey(n, ".selected"), 0, 255) == 1) SendMessageA(control, BM_SETCHECK, BST_CHECKED, 0);
}

// Adds ".data1", ".data2", ... up to the first missing one. A leading "*"
// marks the item to select; the last mark wins.
void FillItems(HWND control, int n, bool isList) {
    // List boxes and combo boxes go through the same steps with different message families.
    const UINT addMessage = isList ? LB_ADDSTRING : CB_ADDSTRING;
    std::string item, marked;
    bool hasMark = false;
    // The first missing .dataK ends the list, so .data1, .data2 and .data4 add only two items.
    for (int k = 1; ReadEnvTrimmed(ObjKey(n, ".data", k), item); k++) {
        // The mark is stripped before adding, so "*red" is added as "red" and then selected.
        if (!item.empty() && item[0] == '*') {
            item.erase(0, 1);
            marked = item;
            hasMark = true;
        }
        SendMessageA(control, addMessage, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    if (!hasMark) return;
    const UINT selectMessage = isList ? LB_SELECTSTRING : CB_SELECTSTRING;
    // Searching from index -1 starts at the first item, and the search matches by prefix, so the
    // first item beginning with the marked text is selected.
    SendMessageA(control, selectMessage, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(marked.c_str()));
}

// The icon is kept in form.icons for the life of the form; the control only shows it.
void LoadIconInto(Form& form, HWND control, const std::string& path, const Placement& at) {
    // Size 0 x 0 without LR_DEFAULTSIZE loads the icon at its own size.
    HICON icon = static_cast<HICON>(LoadImageA(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
    if (!icon) return;
    form.icons.emplace_back(icon);
    SendMessageA(control, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    ICONINFO info;
    // GetIconInfo hands back bitmaps that the caller owns, which is why both are deleted once
    // measured.
    if (!GetIconInfo(icon, &info)) return;
    BITMAP bitmap = {};
    HBITMAP sized = info.hbmColor ? info.hbmColor : info.hbmMask;
    GetObjectA(sized, sizeof bitmap, &bitmap);
    // An icon without a colour bitmap holds its AND and XOR masks stacked in one bitmap, so the
    // height is halved: a 32 x 64 mask gives a 32 x 32 control.
    int height = info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    MoveWindow(control, at.x, at.y, bitmap.bmWidth, height, TRUE);
}

// Sizes, check state, items and images; false when the slot stays empty.
bool DoTypeWork(Form& form, HWND control, const ControlType& type, int n, const std::string& caption,
                const Placement& at) {
    // Label and button are only sized to their caption when .w is missing; with .w given they keep
    // the size they were created with.
    switch (type.kind) {
    case Kind::Label:
    case Kind::Button:
        if (at.width == -1) FitToCaption(control, type.kind, caption, at);
        break;
    case Kind::CheckBox:
    case Kind::Radio:
        if (at.width == -1) FitToCaption(control, type.kind, caption, at);
        CheckIfSelected(control, n);
        break;
    case Kind::Combo:
    case Kind::List:
        FillItems(control, n, type.kind == Kind::List);
        break;
    case Kind::Picture:
        // The control stays, empty and 0 x 0, but its slot does not.
        if (!LoadPictureInto(form, control, caption)) return false;
        // A picture without .w or .h takes 150 for each.
        MoveWindow(control, at.x, at.y, at.width == -1 ? 150 : at.width, at.height == -1 ? 150 : at.height, TRUE);
        // SWP_FRAMECHANGED makes the control recalculate its frame after the picture is set,
        // without moving, resizing or activating it.
        SetWindowPos(control, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        break;
    case Kind::Icon:
        LoadIconInto(form, control, caption, at);
        break;
    default:
        break;
    }
    return true;
}

}  // namespace

// Builds control n from its OBJn.* keys: finds its type, creates it with the form as parent and n
// as identifier, then does the type's work, font, tooltip and the disabled and hidden states, in
// that order; null leaves slot n empty.
HWND CreateFormControl(Form& form, HINSTANCE instance, int n) {
    const ControlType* type = FindType(n);
    if (!type) return nullptr;

    std::string caption, file;
    ReadEnvTrimmed(ObjKey(n, ".text"), caption);
    // A .file value replaces .text, so pictures and icons are loaded from it.
    if (ReadEnvTrimmed(ObjKey(n, ".file"), file)) caption = file;
    LONG givenStyle = ReadEnvNumber(ObjKey(n, ".style"), -1);
    LONG exStyle = ReadEnvNumber(ObjKey(n, ".exstyle"), -1);
    // Missing .x and .y place the control at 0; missing .w and .h stay -1 for the sizing below.
    Placement at = {ReadEnvNumber(ObjKey(n, ".x"), 0), ReadEnvNumber(ObjKey(n, ".y"), 0),
                    ReadEnvNumber(ObjKey(n, ".w"), -1), ReadEnvNumber(ObjKey(n, ".h"), -1)};
    // An exstyle of -1, given or defaulted, means the type's own default.
    if (exStyle == -1) exStyle = static_cast<LONG>(type->defaultExStyle);

    // at keeps the given size for DoTypeWork, while created holds the size the window starts with.
    Placement created = at;
    if (type->sizing == Sizing::Fixed) {
        if (created.width == -1) created.width = type->defaultWidth;
        if (created.height == -1) created.height = type->defaultHeight;
    }
    // Pictures and icons start at 0 x 0 and are sized once their image has loaded.
    if (type->kind == Kind::Picture || type->sizing == Sizing::OwnImage) created.width = created.height = 0;

    HWND control = CreateWindowExA(static_cast<DWORD>(exStyle), type->className,
                                   type->hasCaption ? caption.c_str() : nullptr, ControlStyle(*type, givenStyle),
                                   created.x, created.y, created.width, created.height, form.window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(n)), instance, nullptr);
    if (!control) return nullptr;
    // The stock font is set first; ApplyFont replaces it later when .font is given.
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);

    // A picture that fails to load returns here, before its font, tooltip, .disabled and .hidden
    // are applied.
    if (!DoTypeWork(form, control, *type, n, caption, at)) return nullptr;

    ApplyFont(form, control, n);
    AddTooltip(form, control, n, instance);
    // .disabled and .hidden act on presence alone: any non-empty value counts.
    if (EnvPresent(ObjKey(n, ".disabled"))) EnableWindow(control, FALSE);
    if (EnvPresent(ObjKey(n, ".hidden"))) ShowWindow(control, SW_HIDE);
    return control;
}

}  // namespace kestro
