#include "win32/InfoWindow.h"

#include <array>
#include <iterator>
#include <string_view>

#include "InfoText.h"
#include "win32/FactsReader.h"

namespace kestro {

namespace {

// The fields in the order they are made, which gives their identifiers:
// the first is Edit1.
enum Field : int {
    Title, Class, Handle, Position, ClientSize, State, Process, Text,
    ControlName, ControlId, ControlText, ControlPosition, ControlState, StatusParts,
    MouseScreen, MouseWindow, Colour, Line,
    kFieldCount,
};

struct FieldSpec {
    const char* label;
    int rows;  // a field of more than one row wraps and scrolls
};

constexpr std::array<FieldSpec, kFieldCount> kFields = {{
    {"Title:", 1},         {"Class:", 1},          {"Handle:", 1},         {"Position:", 1},
    {"Client size:", 1},   {"State:", 1},          {"Process:", 1},        {"Text:", 3},
    {"Control:", 1},       {"Control id:", 1},     {"Control text:", 2},   {"Control pos:", 1},
    {"Control state:", 1}, {"Status parts:", 1},   {"Mouse:", 1},          {"Mouse (window):", 1},
    {"Colour:", 1},        {"Line:", 1},
}};

constexpr int kMargin = 8;
constexpr int kLabelWidth = 96;
constexpr int kFieldWidth = 300;
constexpr int kRowHeight = 20;
constexpr int kRowStep = 24;
constexpr int kSwatchSize = 18;
constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMs = 100;
constexpr int kQuietTicks = 5;
constexpr int kFreezeHotKey = 1;
constexpr int kCopyButtonId = 100;
constexpr int kFreezeBoxId = 101;
constexpr int kFirstFieldId = 200;

class InfoWindow {
public:
    explicit InfoWindow(HINSTANCE instance) : instance_(instance) {}
    ~InfoWindow() {
        if (swatchBrush_ != nullptr) DeleteObject(swatchBrush_);
    }
    InfoWindow(const InfoWindow&) = delete;
    InfoWindow& operator=(const InfoWindow&) = delete;

    bool Create();
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void MakeControls();
    HWND MakeChild(const char* className, const char* text, DWORD style, int x, int y, int width, int height,
                   int id);
    void Refresh();
    void ShowWindowFacts(const WindowFacts& facts);
    void ShowControlFacts(const ControlFacts* facts);
    void ShowPointFacts(const PointFacts& facts);
    void Set(Field field, std::string_view text);
    void SetFrozen(bool frozen);
    void CopyLine();

    HINSTANCE instance_;
    HWND window_ = nullptr;
    std::array<HWND, kFieldCount> fields_{};
    HWND swatch_ = nullptr;
    HWND freezeBox_ = nullptr;
    HBRUSH swatchBrush_ = nullptr;
    int32_t swatchColour_ = -2;
    bool frozen_ = false;
    POINT lastPoint_{-1, -1};
    HWND lastTop_ = nullptr;
    int quietTicks_ = 0;
    ProcessNames processes_;
};

int FieldTop(int field) {
    int rows = 0;
    for (int i = 0; i < field; ++i) rows += kFields[static_cast<size_t>(i)].rows;
    return kMargin + rows * kRowStep;
}

// A multi-line field shows its line breaks only as CR LF.
std::string WithCrLf(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

bool InfoWindow::Create() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance_;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = kInfoClass;
    if (RegisterClassA(&windowClass) == 0) return false;
    RECT rect = {0, 0, 3 * kMargin + kLabelWidth + kFieldWidth + kMargin + kSwatchSize,
                 FieldTop(kFieldCount) + kRowStep + kMargin};
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    AdjustWindowRectEx(&rect, style, FALSE, WS_EX_TOPMOST);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    // The top-right corner of the work area, out of the way of most windows.
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    window_ = CreateWindowExA(WS_EX_TOPMOST, kInfoClass, kInfoTitle, style, work.right - width, work.top, width,
                              height, nullptr, nullptr, instance_, this);
    if (window_ == nullptr) return false;
    // The window the user works in stays the active one.
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    return true;
}

HWND InfoWindow::MakeChild(const char* className, const char* text, DWORD style, int x, int y, int width,
                           int height, int id) {
    HWND child = CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, window_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return child;
}

void InfoWindow::MakeControls() {
    int fieldX = kMargin + kLabelWidth + kMargin;
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldSpec& spec = kFields[static_cast<size_t>(i)];
        int top = FieldTop(i);
        MakeChild("Static", spec.label, SS_LEFT, kMargin, top + 3, kLabelWidth, kRowHeight, 0);
        DWORD style = WS_BORDER | ES_READONLY | ES_AUTOHSCROLL;
        if (spec.rows > 1) style = WS_BORDER | WS_VSCROLL | ES_READONLY | ES_MULTILINE | ES_AUTOVSCROLL;
        int height = kRowHeight + (spec.rows - 1) * kRowStep;
        fields_[static_cast<size_t>(i)] = MakeChild("Edit", "", style, fieldX, top, kFieldWidth, height,
                                                    kFirstFieldId + i);
    }
    swatch_ = MakeChild("Static", "", SS_LEFT | WS_BORDER, fieldX + kFieldWidth + kMargin, FieldTop(Colour) + 1,
                        kSwatchSize, kSwatchSize, 0);
    int top = FieldTop(kFieldCount);
    MakeChild("Button", "&Copy line", BS_PUSHBUTTON, fieldX, top, 90, kRowHeight + 2, kCopyButtonId);
    const char* freezeText = "&Freeze (Ctrl+Alt+F)";
    if (!RegisterHotKey(window_, kFreezeHotKey, MOD_CONTROL | MOD_ALT, 'F'))
        freezeText = "&Freeze (Ctrl+Alt+F is taken: click)";
    freezeBox_ = MakeChild("Button", freezeText, BS_AUTOCHECKBOX, fieldX + 100, top, 200, kRowHeight + 2,
                           kFreezeBoxId);
}

void InfoWindow::Set(Field field, std::string_view text) {
    HWND edit = fields_[static_cast<size_t>(field)];
    std::string wanted = kFields[static_cast<size_t>(field)].rows > 1 ? WithCrLf(text) : std::string(text);
    // Setting an unchanged text would flicker and lose the user's selection.
    std::string shown(static_cast<size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
    shown.resize(static_cast<size_t>(GetWindowTextA(edit, shown.data(), static_cast<int>(shown.size()))));
    if (shown != wanted) SetWindowTextA(edit, wanted.c_str());
}

void InfoWindow::ShowWindowFacts(const WindowFacts& facts) {
    Set(Title, facts.title);
    Set(Class, facts.className);
    Set(Handle, HandleText(facts.handle));
    Set(Position, PlacementText(facts.place));
    Set(ClientSize, PairText(facts.clientWidth, facts.clientHeight));
    Set(State, WindowStateText(facts));
    Set(Process, ProcessText(facts));
    Set(Text, facts.text);
}

void InfoWindow::ShowControlFacts(const ControlFacts* facts) {
    if (facts == nullptr) {
        for (Field field : {ControlName, ControlId, ControlText, ControlPosition, ControlState, StatusParts})
            Set(field, "");
        return;
    }
    Set(ControlName, ControlIdentifierText(*facts));
    Set(ControlId, std::to_string(facts->id));
    Set(ControlText, facts->password ? "(a password field: its text is not shown)" : facts->text);
    Set(ControlPosition, PlacementText(facts->place));
    Set(ControlState, ControlStateText(*facts));
    Set(StatusParts, PartsText(*facts));
}

void InfoWindow::ShowPointFacts(const PointFacts& facts) {
    Set(MouseScreen, PairText(facts.screenX, facts.screenY));
    Set(MouseWindow, PairText(facts.windowX, facts.windowY));
    Set(Colour, ColourText(facts.colour));
    if (facts.colour == swatchColour_) return;
    swatchColour_ = facts.colour;
    if (swatchBrush_ != nullptr) DeleteObject(swatchBrush_);
    swatchBrush_ = facts.colour == -1 ? nullptr : CreateSolidBrush(static_cast<COLORREF>(facts.colour));
    InvalidateRect(swatch_, nullptr, TRUE);
}

// What lies under the mouse; over this window itself the fields keep what
// they show, so the mouse can reach the buttons.
void InfoWindow::Refresh() {
    if (frozen_) return;
    POINT point{};
    if (!GetCursorPos(&point)) return;
    HWND top = TopLevelOf(WindowFromPoint(point));
    if (top == window_) return;
    // Reading every text of a window costs a message to it each: while the
    // mouse rests, the fields are read again only every few ticks.
    bool moved = point.x != lastPoint_.x || point.y != lastPoint_.y || top != lastTop_;
    lastPoint_ = point;
    lastTop_ = top;
    if (!moved && ++quietTicks_ < kQuietTicks) return;
    quietTicks_ = 0;
    PointFacts pointFacts = ReadPointFacts(point);
    if (top != nullptr) {
        WindowFacts window = ReadWindowFacts(top, processes_);
        ShowWindowFacts(window);
        Control control;
        HWND under = ControlAt(top, point);
        bool hasControl = under != nullptr && ReadControl(top, under, window.answers, control);
        ShowControlFacts(hasControl ? &control.facts : nullptr);
        Set(Line, ReadyLine(window, hasControl ? &control.facts : nullptr));
    }
    // Last: reading other windows lets their answers, and a reader of these
    // fields, in between; once the mouse field shows a point, every field
    // shows what lies there.
    ShowPointFacts(pointFacts);
}

void InfoWindow::SetFrozen(bool frozen) {
    frozen_ = frozen;
    SendMessageA(freezeBox_, BM_SETCHECK, frozen ? BST_CHECKED : BST_UNCHECKED, 0);
}

void InfoWindow::CopyLine() {
    HWND edit = fields_[Line];
    std::string line(static_cast<size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
    line.resize(static_cast<size_t>(GetWindowTextA(edit, line.data(), static_cast<int>(line.size()))));
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, line.size() + 1);
    if (memory == nullptr) return;
    void* bytes = GlobalLock(memory);
    if (bytes == nullptr) {
        GlobalFree(memory);
        return;
    }
    CopyMemory(bytes, line.c_str(), line.size() + 1);
    GlobalUnlock(memory);
    // The clipboard owns the memory once it has taken it.
    if (OpenClipboard(window_)) {
        EmptyClipboard();
        if (SetClipboardData(CF_TEXT, memory) != nullptr) memory = nullptr;
        CloseClipboard();
    }
    if (memory != nullptr) GlobalFree(memory);
}

LRESULT InfoWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        MakeControls();
        SetTimer(window_, kRefreshTimer, kRefreshMs, nullptr);
        return 0;
    case WM_TIMER:
        if (wParam == kRefreshTimer) Refresh();
        return 0;
    case WM_HOTKEY:
        if (wParam == kFreezeHotKey) SetFrozen(!frozen_);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kCopyButtonId && HIWORD(wParam) == BN_CLICKED) CopyLine();
        if (LOWORD(wParam) == kFreezeBoxId && HIWORD(wParam) == BN_CLICKED)
            frozen_ = SendMessageA(freezeBox_, BM_GETCHECK, 0, 0) == BST_CHECKED;
        return 0;
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == swatch_ && swatchBrush_ != nullptr)
            return reinterpret_cast<LRESULT>(swatchBrush_);
        break;
    case WM_DESTROY:
        KillTimer(window_, kRefreshTimer);
        UnregisterHotKey(window_, kFreezeHotKey);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

LRESULT CALLBACK InfoWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<InfoWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<InfoWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    return self->OnMessage(message, wParam, lParam);
}

}  // namespace

int RunInfoWindow(HINSTANCE instance) {
    InfoWindow info(instance);
    if (!info.Create()) return 1;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

}  // namespace kestro
