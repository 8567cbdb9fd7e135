#include "win32/FactsReader.h"

#include <commctrl.h>

#include "automation/ControlTrace.h"
#include "automation/win32/ControlSearch.h"
#include "automation/win32/ScreenPoints.h"
#include "automation/win32/StatusbarText.h"
#include "automation/win32/WindowSearch.h"
#include "automation/win32/WindowText.h"

namespace kestro {

namespace {

constexpr char kStatusBarClass[] = "msctls_statusbar32";

std::string ClassNameOf(HWND window) {
    char name[257];
    int length = GetClassNameA(window, name, sizeof name);
    return std::string(name, length > 0 ? static_cast<size_t>(length) : 0);
}

Placement PlacementOf(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

bool IsNtFamily() { return (GetVersion() & 0x80000000u) == 0; }

// A search of the title alone under the default options, as WinExists
// with that title would run it.
bool FoundByTitle(HWND window, const std::string& title) {
    if (title.empty()) return false;
    WindowSearch search;
    search.SetWindowSearch(title, "");
    return search.FindMatchingWindow(SearchOptions{}) && search.foundWindow == window;
}

BOOL CALLBACK CollectDescendant(HWND child, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
    return TRUE;
}

std::vector<HWND> DescendantsOf(HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(window, CollectDescendant, reinterpret_cast<LPARAM>(&children));
    return children;
}

// As ControlGetPos gives it: in the client area of the top-level window.
Placement ControlPlacement(HWND window, HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    POINT topLeft{rect.left, rect.top};
    ScreenToClient(window, &topLeft);
    return {topLeft.x, topLeft.y, rect.right - rect.left, rect.bottom - rect.top};
}

void ReadStatusParts(HWND bar, ControlFacts& facts) {
    int32_t count = StatusbarPartCount(bar);
    bool nt = IsNtFamily();
    for (int32_t part = 1; part <= count; ++part) {
        std::string text;
        ReadStatusbarPart(bar, part, nt, text);
        facts.parts.push_back(std::move(text));
    }
}

// The facts of the control at `index` of the window's descendants. Its
// identifier is the one the counting rule of the control built-ins gives,
// checked by their own search: one that finds another control (the window
// changed meanwhile) is not shown.
Control FactsOf(HWND window, const std::vector<HWND>& handles, const std::vector<ChildInfo>& classes,
                size_t index, bool answers) {
    HWND handle = handles[index];
    ControlFacts facts;
    facts.className = classes[index].className;
    facts.identifier = IdentifierThatFinds(classes, index);
    ControlSearch search;
    bool found = !facts.identifier.empty() && search.FindControl(window, facts.identifier);
    if (!found || search.foundControl != handle) facts.identifier.clear();
    facts.id = GetDlgCtrlID(handle);
    facts.password = IsPasswordField(handle, facts.className);
    std::vector<char> buffer;
    if (answers && !facts.password) facts.text = std::string(ReadControlText(handle, buffer));
    facts.place = ControlPlacement(window, handle);
    facts.visible = IsWindowVisible(handle) != FALSE;
    facts.enabled = IsWindowEnabled(handle) != FALSE;
    facts.statusBar = facts.className == kStatusBarClass;
    if (facts.statusBar && answers) ReadStatusParts(handle, facts);
    return {handle, std::move(facts)};
}

std::vector<ChildInfo> ClassesOf(const std::vector<HWND>& handles) {
    std::vector<ChildInfo> classes;
    for (HWND handle : handles) classes.push_back({ClassNameOf(handle), "", true, 0});
    return classes;
}

}  // namespace

HWND TopLevelOf(HWND window) {
    HWND root = window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr;
    return root != nullptr ? root : window;
}

WindowFacts ReadWindowFacts(HWND window, ProcessNames& processes) {
    WindowFacts facts;
    std::vector<char> buffer;
    facts.title = std::string(ReadTitle(window, buffer));
    facts.className = ClassNameOf(window);
    facts.handle = reinterpret_cast<uintptr_t>(window);
    RECT rect{};
    GetWindowRect(window, &rect);
    facts.place = PlacementOf(rect);
    RECT client{};
    GetClientRect(window, &client);
    facts.clientWidth = client.right - client.left;
    facts.clientHeight = client.bottom - client.top;
    facts.visible = IsWindowVisible(window) != FALSE;
    facts.minimized = IsIconic(window) != FALSE;
    facts.maximized = IsZoomed(window) != FALSE;
    facts.active = GetForegroundWindow() == window;
    facts.onTop = (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    facts.answers = !IsWindowHung(window);
    facts.foundByTitle = FoundByTitle(window, facts.title);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    facts.processId = processId;
    facts.processName = processes.NameOf(processId);
    if (facts.answers) facts.text = VisibleTextOf(window, false, false);
    return facts;
}

std::vector<Control> ReadControls(HWND window, bool answers) {
    std::vector<HWND> handles = DescendantsOf(window);
    std::vector<ChildInfo> classes = ClassesOf(handles);
    std::vector<Control> controls;
    for (size_t i = 0; i < handles.size(); ++i) controls.push_back(FactsOf(window, handles, classes, i, answers));
    return controls;
}

bool ReadControl(HWND window, HWND control, bool answers, Control& out) {
    std::vector<HWND> handles = DescendantsOf(window);
    for (size_t i = 0; i < handles.size(); ++i) {
        if (handles[i] != control) continue;
        out = FactsOf(window, handles, ClassesOf(handles), i, answers);
        return true;
    }
    return false;
}

HWND ControlAt(HWND window, POINT point) {
    HWND best = nullptr;
    long long bestArea = 0;
    for (HWND child : DescendantsOf(window)) {
        RECT rect{};
        if (!IsWindowVisible(child) || !GetWindowRect(child, &rect) || !PtInRect(&rect, point)) continue;
        long long area = static_cast<long long>(rect.right - rect.left) * (rect.bottom - rect.top);
        // Of two alike, the later one lies inside the earlier (a child of it).
        if (best == nullptr || area <= bestArea) {
            best = child;
            bestArea = area;
        }
    }
    return best;
}

PointFacts ReadPointFacts(POINT point) {
    PointFacts facts;
    facts.screenX = point.x;
    facts.screenY = point.y;
    ScreenOffset origin = ActiveWindowOrigin();
    facts.windowX = point.x - origin.x;
    facts.windowY = point.y - origin.y;
    ScreenDc screen;
    if (screen) facts.colour = screen.Pixel(point.x, point.y);
    return facts;
}

}  // namespace kestro
