/* A window full of standard controls for the end-to-end tests of the window
 * and control built-ins to find, read and drive. It logs what it receives.
 *
 *   ks3target [/title TEXT] [/class NAME] [/log FILE] [/hidden | /minimized]
 *             [/hang MS] [/exit MS] [/password TEXT]
 *
 *   /title TEXT   window title (default "KS3 Target"); "double quotes" hold
 *                 spaces, in any argument
 *   /class NAME   window class (default "KS3Target")
 *   /log FILE     append one line per event to FILE (no log without it)
 *   /hidden       create the window without showing it
 *   /minimized    show it minimised (the last of /hidden and /minimized counts;
 *                 without either the window shows as the starter asked)
 *   /hang MS      MS ms after the start, hang for 30000 ms (as WM_APP+1 below)
 *   /exit MS      MS ms after the start, post WM_CLOSE to itself
 *   /password TEXT  Edit3 is a password field (ES_PASSWORD) holding TEXT
 * Exit code 0, or 2 with a message on standard error for a bad command line.
 *
 * Hanging: WM_APP+1 posted to the window with wParam = N makes the window
 * procedure sleep N ms, answering nothing meanwhile. Wine calls a thread
 * hung (IsHungAppWindow, SendMessageTimeout with SMTO_ABORTIFHUNG) once it
 * has not fetched a message for 5 s, so a test waits that long first.
 *
 * The window (top-left at 100,100, 640x480, resizable), its client area pure
 * red RGB(255,0,0) wherever no control lies (e.g. right of the tab control).
 * Controls in creation order, which gives their class-and-number names:
 *   Static1    1016  "Name:"
 *   Edit1      1001  single line, empty
 *   Edit2      1002  multi-line, "line one\r\nline two\r\nline three"
 *   Edit3      1003  single line, empty
 *   ListBox1   1004  Apple, Banana, Cherry (none selected)
 *   ComboBox1  1005  drop-down list: Red, Green, Blue (none selected)
 *   ComboBox2  1006  editable: One, Two, Three (none selected, empty); its
 *                    own edit field comes next in the child list, as Edit4
 *                    (its id is the combo box's business: 1001 under Wine)
 *   Static2    1017  "Hidden secret text", never shown
 *   Static3    1018  40x40, no text, painted pure blue RGB(0,0,255)
 *   Button1    1007  check box "Check A", unchecked
 *   Button2    1008  check box "Check B", checked
 *   Button3    1009  radio "Radio 1", checked
 *   Button4    1010  radio "Radio 2"
 *   Button5    1011  "&OK"
 *   Button6    1012  "Cancel"
 *   Button7    1013  "Disabled", disabled
 *   SysTabControl321   1014  tabs General, Advanced, About (first selected)
 *   msctls_statusbar321 1015 parts "Ready", "Part two", ""
 * Menu: &File (&Open 101, &Save 102, separator, &Recent (First 111,
 * Second 112), E&xit 103 which closes the window), &Help (&About 201,
 * &Unavailable 202, grayed).
 * There is no dialog keyboard handling: Tab and Return go to the control
 * that has the focus. When the window is activated the focus goes back to
 * the control that had it last, at first Edit1.
 *
 * Log lines (ending in "\n" alone), fields in decimal:
 *   READY pid=P              the window is made and shown as asked (the
 *                            FOCUS line of its activation comes before)
 *   NAME id=I code=C         a control's WM_COMMAND notification: NAME is its
 *                            symbol for the control's class (BN_CLICKED,
 *                            EN_CHANGE, LBN_SELCHANGE, CBN_SELCHANGE, ...) or
 *                            WM_COMMAND when unknown; every one is logged,
 *                            EN_UPDATE too, except the ones below
 *   FOCUS id=I               a control got the keyboard focus: instead of the
 *                            *_SETFOCUS notification of edits, list and combo
 *                            boxes and buttons (made BS_NOTIFY); the tab
 *                            control's own WM_SETFOCUS
 *                            (BM_CLICK presses the button as a mouse would,
 *                            so its FOCUS comes before its BN_CLICKED)
 *   MENU id=I                WM_COMMAND from a menu (lParam 0, code 0)
 *   TCN_SELCHANGE id=1014 sel=S   the tab control's selection changed
 *   HANG ms=N                about to stop answering for N ms
 *   AWAKE                    answering again
 *   CLOSE                    WM_CLOSE arrived; the window closes, and this
 *                            is the last line */
#include <windows.h>
#include <commctrl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define WM_TARGET_HANG (WM_APP + 1)

enum { kTabId = 1014, kStatusId = 1015, kBlueId = 1018, kFirstFocusId = 1001, kExitMenuId = 103 };
enum { kHangTimer = 1, kExitTimer = 2, kHangOnTimerMs = 30000 };

static char log_path[MAX_PATH];
static int closing;
static HBRUSH blue_brush;
static HWND last_focus;
static WNDPROC tab_window_proc;

static void log_event(const char* format, ...) {
    FILE* f;
    va_list args;
    if (!log_path[0] || closing) return;
    /* Opened for each line so that a test reading the file meanwhile sees
     * every line whole, and two targets can share one log. */
    f = fopen(log_path, "ab");
    if (!f) return;
    va_start(args, format);
    vfprintf(f, format, args);
    va_end(args);
    fputc('\n', f);
    fclose(f);
}

struct notification {
    const char* cls;
    int code;
    const char* name;
};

/* The *_SETFOCUS codes are not here: they are logged as FOCUS. */
static const struct notification notifications[] = {
    {"Button", BN_CLICKED, "BN_CLICKED"},        {"Button", BN_PAINT, "BN_PAINT"},
    {"Button", BN_HILITE, "BN_HILITE"},          {"Button", BN_UNHILITE, "BN_UNHILITE"},
    {"Button", BN_DISABLE, "BN_DISABLE"},        {"Button", BN_DOUBLECLICKED, "BN_DOUBLECLICKED"},
    {"Button", BN_KILLFOCUS, "BN_KILLFOCUS"},    {"Edit", EN_KILLFOCUS, "EN_KILLFOCUS"},
    {"Edit", EN_CHANGE, "EN_CHANGE"},            {"Edit", EN_UPDATE, "EN_UPDATE"},
    {"Edit", EN_ERRSPACE, "EN_ERRSPACE"},        {"Edit", EN_MAXTEXT, "EN_MAXTEXT"},
    {"Edit", EN_HSCROLL, "EN_HSCROLL"},          {"Edit", EN_VSCROLL, "EN_VSCROLL"},
    {"ListBox", LBN_ERRSPACE, "LBN_ERRSPACE"},   {"ListBox", LBN_SELCHANGE, "LBN_SELCHANGE"},
    {"ListBox", LBN_DBLCLK, "LBN_DBLCLK"},       {"ListBox", LBN_SELCANCEL, "LBN_SELCANCEL"},
    {"ListBox", LBN_KILLFOCUS, "LBN_KILLFOCUS"}, {"ComboBox", CBN_ERRSPACE, "CBN_ERRSPACE"},
    {"ComboBox", CBN_SELCHANGE, "CBN_SELCHANGE"}, {"ComboBox", CBN_DBLCLK, "CBN_DBLCLK"},
    {"ComboBox", CBN_KILLFOCUS, "CBN_KILLFOCUS"}, {"ComboBox", CBN_EDITCHANGE, "CBN_EDITCHANGE"},
    {"ComboBox", CBN_EDITUPDATE, "CBN_EDITUPDATE"}, {"ComboBox", CBN_DROPDOWN, "CBN_DROPDOWN"},
    {"ComboBox", CBN_CLOSEUP, "CBN_CLOSEUP"},    {"ComboBox", CBN_SELENDOK, "CBN_SELENDOK"},
    {"ComboBox", CBN_SELENDCANCEL, "CBN_SELENDCANCEL"},
};

static int is_set_focus(const char* cls, int code) {
    return (_stricmp(cls, "Button") == 0 && code == BN_SETFOCUS) ||
           (_stricmp(cls, "Edit") == 0 && code == EN_SETFOCUS) ||
           (_stricmp(cls, "ListBox") == 0 && code == LBN_SETFOCUS) ||
           (_stricmp(cls, "ComboBox") == 0 && code == CBN_SETFOCUS);
}

static void log_notification(HWND control, int id, int code) {
    char cls[64] = "";
    const char* name = "WM_COMMAND";
    size_t i;
    /* A test may send a notification with any handle in lParam. */
    if (IsWindow(control)) GetClassNameA(control, cls, sizeof cls);
    if (is_set_focus(cls, code)) {
        last_focus = control;
        log_event("FOCUS id=%d", id);
        return;
    }
    /* Notification codes are 16 bits: negative ones (the ERRSPACE codes)
     * arrive as their unsigned value. */
    for (i = 0; i < sizeof notifications / sizeof notifications[0]; i++)
        if (_stricmp(cls, notifications[i].cls) == 0 && (notifications[i].code & 0xFFFF) == code)
            name = notifications[i].name;
    log_event("%s id=%d code=%d", name, id, code);
}

/* The tab control sends nothing when it gets the focus. */
static LRESULT CALLBACK tab_proc(HWND tab, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_SETFOCUS) {
        last_focus = tab;
        log_event("FOCUS id=%d", GetDlgCtrlID(tab));
    }
    return CallWindowProcA(tab_window_proc, tab, msg, wp, lp);
}

static void hang(DWORD ms) {
    log_event("HANG ms=%lu", (unsigned long)ms);
    Sleep(ms);
    log_event("AWAKE");
}

static LRESULT CALLBACK target_proc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND:
        if (lp != 0) {
            log_notification((HWND)lp, LOWORD(wp), HIWORD(wp));
        } else if (HIWORD(wp) == 0) {
            log_event("MENU id=%d", LOWORD(wp));
            if (LOWORD(wp) == kExitMenuId) PostMessageA(window, WM_CLOSE, 0, 0);
        } else {
            log_event("WM_COMMAND id=%d code=%d", LOWORD(wp), HIWORD(wp));
        }
        return 0;
    case WM_NOTIFY: {
        const NMHDR* hdr = (const NMHDR*)lp;
        if (hdr->idFrom == kTabId && hdr->code == TCN_SELCHANGE)
            log_event("TCN_SELCHANGE id=%d sel=%d", kTabId, (int)SendMessageA(hdr->hwndFrom, TCM_GETCURSEL, 0, 0));
        return 0;
    }
    case WM_CTLCOLORSTATIC:
        if (GetDlgCtrlID((HWND)lp) == kBlueId) {
            SetBkColor((HDC)wp, RGB(0, 0, 255));
            return (LRESULT)blue_brush;
        }
        break;
    case WM_SETFOCUS:
        SetFocus(last_focus ? last_focus : GetDlgItem(window, kFirstFocusId));
        return 0;
    case WM_SIZE:
        SendMessageA(GetDlgItem(window, kStatusId), WM_SIZE, 0, 0);
        break;
    case WM_TIMER:
        KillTimer(window, wp);
        if (wp == kHangTimer) hang(kHangOnTimerMs);
        if (wp == kExitTimer) PostMessageA(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_TARGET_HANG:
        hang((DWORD)wp);
        return 0;
    case WM_CLOSE:
        log_event("CLOSE");
        /* Destroying the window takes the focus away from a control: no
         * line after this one. */
        closing = 1;
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, msg, wp, lp);
}

struct control_spec {
    const char* cls;
    const char* text;
    DWORD style;
    DWORD ex_style;
    int x, y, w, h;
    int id;
};

#define EDGE WS_EX_CLIENTEDGE
#define SHOWN (WS_VISIBLE | WS_TABSTOP)

/* In creation order, which is also the order of the child list. Client
 * coordinates; nothing overlaps, and the strip right of the tab control
 * stays bare. */
static const struct control_spec controls[] = {
    {"Static", "Name:", WS_VISIBLE, 0, 10, 13, 50, 16, 1016},
    {"Edit", "", SHOWN | ES_AUTOHSCROLL, EDGE, 65, 10, 170, 22, 1001},
    {"Edit", "line one\r\nline two\r\nline three",
     SHOWN | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, EDGE, 10, 42, 225, 80, 1002},
    {"Edit", "", SHOWN | ES_AUTOHSCROLL, EDGE, 10, 132, 225, 22, 1003},
    {"ListBox", "", SHOWN | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, EDGE, 250, 10, 150, 100, 1004},
    {"ComboBox", "", SHOWN | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 415, 10, 180, 120, 1005},
    {"ComboBox", "", SHOWN | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, 415, 45, 180, 120, 1006},
    {"Static", "Hidden secret text", 0, 0, 465, 90, 150, 20, 1017},
    {"Static", "", WS_VISIBLE, 0, 415, 80, 40, 40, kBlueId},
    {"Button", "Check A", SHOWN | BS_AUTOCHECKBOX | BS_NOTIFY, 0, 10, 170, 90, 20, 1007},
    {"Button", "Check B", SHOWN | BS_AUTOCHECKBOX | BS_NOTIFY, 0, 105, 170, 90, 20, 1008},
    {"Button", "Radio 1", SHOWN | WS_GROUP | BS_AUTORADIOBUTTON | BS_NOTIFY, 0, 200, 170, 80, 20, 1009},
    {"Button", "Radio 2", SHOWN | BS_AUTORADIOBUTTON | BS_NOTIFY, 0, 285, 170, 80, 20, 1010},
    {"Button", "&OK", SHOWN | WS_GROUP | BS_PUSHBUTTON | BS_NOTIFY, 0, 10, 205, 80, 26, 1011},
    {"Button", "Cancel", SHOWN | BS_PUSHBUTTON | BS_NOTIFY, 0, 100, 205, 80, 26, 1012},
    {"Button", "Disabled", SHOWN | WS_DISABLED | BS_PUSHBUTTON | BS_NOTIFY, 0, 190, 205, 80, 26, 1013},
    {WC_TABCONTROLA, "", SHOWN, 0, 10, 245, 400, 120, kTabId},
    /* The status bar places and sizes itself. */
    {STATUSCLASSNAMEA, "", WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, 0, kStatusId},
};

static void add_items(HWND window, int id, UINT add_msg, const char* const* items, int count) {
    int i;
    for (i = 0; i < count; i++) SendMessageA(GetDlgItem(window, id), add_msg, 0, (LPARAM)items[i]);
}

static void fill_controls(HWND window) {
    static const char* const fruits[] = {"Apple", "Banana", "Cherry"};
    static const char* const colours[] = {"Red", "Green", "Blue"};
    static const char* const numbers[] = {"One", "Two", "Three"};
    static const char* const tabs[] = {"General", "Advanced", "About"};
    static const char* const parts[] = {"Ready", "Part two", ""};
    static const int part_ends[] = {160, 320, -1};
    HWND tab = GetDlgItem(window, kTabId);
    HWND status = GetDlgItem(window, kStatusId);
    int i;
    add_items(window, 1004, LB_ADDSTRING, fruits, 3);
    add_items(window, 1005, CB_ADDSTRING, colours, 3);
    add_items(window, 1006, CB_ADDSTRING, numbers, 3);
    SendMessageA(GetDlgItem(window, 1008), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(GetDlgItem(window, 1009), BM_SETCHECK, BST_CHECKED, 0);
    for (i = 0; i < 3; i++) {
        TCITEMA item;
        memset(&item, 0, sizeof item);
        item.mask = TCIF_TEXT;
        item.pszText = (char*)tabs[i];
        SendMessageA(tab, TCM_INSERTITEMA, (WPARAM)i, (LPARAM)&item);
    }
    tab_window_proc = (WNDPROC)SetWindowLongPtrA(tab, GWLP_WNDPROC, (LONG_PTR)tab_proc);
    SendMessageA(status, SB_SETPARTS, 3, (LPARAM)part_ends);
    for (i = 0; i < 3; i++) SendMessageA(status, SB_SETTEXTA, (WPARAM)i, (LPARAM)parts[i]);
}

static void create_controls(HWND window) {
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    size_t i;
    for (i = 0; i < sizeof controls / sizeof controls[0]; i++) {
        const struct control_spec* c = &controls[i];
        HWND child = CreateWindowExA(c->ex_style, c->cls, c->text, WS_CHILD | c->style, c->x, c->y, c->w, c->h,
                                     window, (HMENU)(INT_PTR)c->id, GetModuleHandleA(NULL), NULL);
        SendMessageA(child, WM_SETFONT, (WPARAM)font, FALSE);
    }
    fill_controls(window);
}

static HMENU create_menu(void) {
    HMENU bar = CreateMenu(), file = CreatePopupMenu(), recent = CreatePopupMenu(), help = CreatePopupMenu();
    AppendMenuA(recent, MF_STRING, 111, "First");
    AppendMenuA(recent, MF_STRING, 112, "Second");
    AppendMenuA(file, MF_STRING, 101, "&Open");
    AppendMenuA(file, MF_STRING, 102, "&Save");
    AppendMenuA(file, MF_SEPARATOR, 0, NULL);
    AppendMenuA(file, MF_POPUP, (UINT_PTR)recent, "&Recent");
    AppendMenuA(file, MF_STRING, kExitMenuId, "E&xit");
    AppendMenuA(help, MF_STRING, 201, "&About");
    AppendMenuA(help, MF_STRING | MF_GRAYED, 202, "&Unavailable");
    AppendMenuA(bar, MF_POPUP, (UINT_PTR)file, "&File");
    AppendMenuA(bar, MF_POPUP, (UINT_PTR)help, "&Help");
    return bar;
}

struct options {
    char title[512];
    char cls[256];
    int show;
    DWORD hang_ms;
    char password[256];
    DWORD exit_ms;
};

/* Copies the next argument into out: a run of non-blanks in which double
 * quotes hold blanks and are dropped. 0 at the end of the line. */
static int next_arg(const char** cursor, char* out, size_t size) {
    const char* p = *cursor;
    size_t n = 0;
    int quoted = 0;
    while (*p == ' ' || *p == '\t') p++;
    if (!*p) return 0;
    for (; *p && (quoted || (*p != ' ' && *p != '\t')); p++) {
        if (*p == '"')
            quoted = !quoted;
        else if (n + 1 < size)
            out[n++] = *p;
    }
    out[n] = 0;
    *cursor = p;
    return 1;
}

static int value_arg(const char** cursor, const char* option, char* out, size_t size) {
    if (next_arg(cursor, out, size)) return 1;
    fprintf(stderr, "ks3target: %s needs a value\n", option);
    return 0;
}

static int ms_arg(const char** cursor, const char* option, DWORD* ms) {
    char text[32], *end;
    if (!value_arg(cursor, option, text, sizeof text)) return 0;
    *ms = (DWORD)strtoul(text, &end, 10);
    if (text[0] >= '0' && text[0] <= '9' && *end == 0) return 1;
    fprintf(stderr, "ks3target: %s needs a number of milliseconds, not \"%s\"\n", option, text);
    return 0;
}

static int parse_options(struct options* o) {
    const char* cursor = GetCommandLineA();
    char arg[1024];
    strcpy(o->title, "KS3 Target");
    strcpy(o->cls, "KS3Target");
    o->show = SW_SHOWDEFAULT;
    o->hang_ms = o->exit_ms = 0;
    o->password[0] = 0;
    next_arg(&cursor, arg, sizeof arg); /* the program */
    while (next_arg(&cursor, arg, sizeof arg)) {
        int ok = 1;
        if (_stricmp(arg, "/title") == 0) ok = value_arg(&cursor, arg, o->title, sizeof o->title);
        else if (_stricmp(arg, "/class") == 0) ok = value_arg(&cursor, arg, o->cls, sizeof o->cls);
        else if (_stricmp(arg, "/log") == 0) ok = value_arg(&cursor, arg, log_path, sizeof log_path);
        else if (_stricmp(arg, "/hidden") == 0) o->show = SW_HIDE;
        else if (_stricmp(arg, "/minimized") == 0) o->show = SW_SHOWMINIMIZED;
        else if (_stricmp(arg, "/hang") == 0) ok = ms_arg(&cursor, arg, &o->hang_ms);
        else if (_stricmp(arg, "/exit") == 0) ok = ms_arg(&cursor, arg, &o->exit_ms);
        else if (_stricmp(arg, "/password") == 0) ok = value_arg(&cursor, arg, o->password, sizeof o->password);
        else {
            fprintf(stderr, "ks3target: unknown argument \"%s\"\n", arg);
            ok = 0;
        }
        if (!ok) return 0;
    }
    return 1;
}

int main(void) {
    struct options o;
    INITCOMMONCONTROLSEX icc;
    WNDCLASSA wc;
    HWND window;
    MSG msg;
    if (!parse_options(&o)) return 2;
    /* Built as a console program, so a GUI program that starts us gives us
     * a console window of our own: a second top-level window that window
     * searches would see. Let it go; a console without a window (standard
     * handles from a shell) stays. */
    if (GetConsoleWindow()) FreeConsole();
    icc.dwSize = sizeof icc;
    icc.dwICC = ICC_BAR_CLASSES | ICC_TAB_CLASSES;
    InitCommonControlsEx(&icc);
    blue_brush = CreateSolidBrush(RGB(0, 0, 255));
    memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = target_proc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
    wc.lpszClassName = o.cls;
    if (!RegisterClassA(&wc)) {
        fprintf(stderr, "ks3target: cannot register the class (error %lu)\n", (unsigned long)GetLastError());
        return 1;
    }
    window = CreateWindowExA(0, o.cls, o.title, WS_OVERLAPPEDWINDOW, 100, 100, 640, 480, NULL, create_menu(),
                             wc.hInstance, NULL);
    if (!window) {
        fprintf(stderr, "ks3target: cannot create the window (error %lu)\n", (unsigned long)GetLastError());
        return 1;
    }
    create_controls(window);
    if (o.password[0]) {
        HWND edit = GetDlgItem(window, 1003);
        SendMessageA(edit, EM_SETPASSWORDCHAR, '*', 0);
        SetWindowTextA(edit, o.password);
    }
    ShowWindow(window, o.show);
    UpdateWindow(window);
    if (o.hang_ms) SetTimer(window, kHangTimer, o.hang_ms, NULL);
    if (o.exit_ms) SetTimer(window, kExitTimer, o.exit_ms, NULL);
    log_event("READY pid=%lu", (unsigned long)GetCurrentProcessId());
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return (int)msg.wParam;
}
