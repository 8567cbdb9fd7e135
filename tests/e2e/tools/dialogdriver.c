/* Answers and inspects the boxes and windows that a running Kestro3Run
 * shows, the way a user (or a careful eye) would:
 *
 *   dialogdriver COMMANDS-FILE
 *
 * It finds the program by its hidden main window (class "Kestro v3"), then
 * runs the commands of the file in order, one a line, and appends what it
 * sees to driver.log in the current directory. A command that waits for a
 * window gives up when the program ends or after 20 s, logs why, and ends
 * the driver.
 *
 * Waiting (the window found becomes the current one):
 *   box TITLE        a dialog (class #32770: message and input boxes)
 *   popup TITLE      a splash or progress window (the main window's class)
 * Acting on the current window:
 *   press ID         BM_CLICK on button ID, then wait for the window to go
 *   close            WM_CLOSE, as the title bar's close box, then wait
 *   escape           the Escape key pressed, then wait
 *   set ID TEXT      replace control ID's text
 *   fill ID N        replace it by N digits 0123456789 0123...
 *   type TEXT        type the characters as keys pressed
 *   resize W H       size the window as a user dragging its frame would
 * Logging:
 *   title            "title TEXT"
 *   text             "text TEXT", a message box's text
 *   buttons          "buttons ID ID ...", a message box's buttons
 *   get ID           "ID 'TEXT'", a control's text
 *   password ID      "password C" or "password none"
 *   child N          the window's N-th child (1 is the first):
 *                    "child N CLASS style HEX ex HEX 'TEXT'" (the low 16
 *                    bits of the style, the extended style)
 *   childplace N     "child N at X Y W H", its place in the client area
 *   window           "window X Y W H"
 *   place            "place X Y"
 *   size             "size W H"
 *   width            "width W"
 *   client           "client W H", the client area's size
 *   metrics          the system's frame sizes: "metrics border X Y
 *                    dlgframe X Y edge X Y caption H"
 *   style            "style WORDS" (popup, disabled, caption, border,
 *                    thickframe, topmost)
 *   centred [work]   "centred" when the window is in the middle of the
 *                    screen (of the work area), else where it is
 *   layout           "layout ok", or what is out of place: the input box's
 *                    controls against the rules of its layout
 *   template         the program's dialog 1000 as its resource holds it
 *   template size    "template size" when the box has the size a dialog
 *                    made from that resource takes here, else both sizes
 *   bar              "bar POS of LOW-HIGH", the progress bar
 *   pixel X Y        "pixel X Y red|green|blue|white|black|other" at that
 *                    point of the client area on the screen
 *   popups           "popups N", the program's shown splash and progress windows
 *   foreground       "foreground yes|no"
 *   gone MIN MAX     wait for the window to go: "gone in time" when it went
 *                    MIN to MAX ms after it was found, else when it went
 *   stays MS         "stays" when it is still shown MS ms later
 *   wait MS          pause
 * In TEXT, "\s" stands for a space at the end and "\\" for a backslash. */
/* The program's path is asked of the process (Vista's call). */
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#include <windows.h>
#include <commctrl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#define WAIT_LIMIT_MS 20000
#define POLL_MS 20

static DWORD program_id;
static HANDLE program;
static HWND current;
static DWORD current_found_at;

static void note(const char* format, ...) {
    FILE* log = fopen("driver.log", "a");
    if (log == NULL) return;
    va_list args;
    va_start(args, format);
    vfprintf(log, format, args);
    va_end(args);
    fputc('\n', log);
    fclose(log);
}

static int program_ended(void) { return WaitForSingleObject(program, 0) == WAIT_OBJECT_0; }

/* The program's hidden main window; 0 when no program runs yet. */
static DWORD find_program(void) {
    HWND window = FindWindowExA(NULL, NULL, "Kestro v3", "Kestro v3");
    if (window == NULL) window = FindWindowExA(NULL, NULL, "Kestro v3", NULL);
    DWORD pid = 0;
    if (window != NULL) GetWindowThreadProcessId(window, &pid);
    return pid;
}

typedef struct {
    const char* cls;
    const char* title;  /* NULL: any */
    HWND found;
    int count;
} search;

static BOOL CALLBACK match(HWND window, LPARAM param) {
    search* s = (search*)param;
    DWORD pid = 0;
    char cls[64], title[512];
    GetWindowThreadProcessId(window, &pid);
    if (pid != program_id || !IsWindowVisible(window)) return TRUE;
    GetClassNameA(window, cls, sizeof cls);
    GetWindowTextA(window, title, sizeof title);
    if (strcmp(cls, s->cls) != 0 || (s->title != NULL && strcmp(title, s->title) != 0)) return TRUE;
    if (s->found == NULL) s->found = window;
    ++s->count;
    return TRUE;
}

static search find(const char* cls, const char* title) {
    search s = {cls, title, NULL, 0};
    EnumWindows(match, (LPARAM)&s);
    return s;
}

static int wait_for(const char* cls, const char* title) {
    for (DWORD start = GetTickCount(); GetTickCount() - start < WAIT_LIMIT_MS; Sleep(POLL_MS)) {
        search s = find(cls, title);
        if (s.found != NULL) {
            current = s.found;
            current_found_at = GetTickCount();
            return 1;
        }
        if (program_ended()) {
            note("the program ended before showing %s", title);
            return 0;
        }
    }
    note("no window %s", title);
    return 0;
}

static RECT window_rect(void) {
    RECT r = {0, 0, 0, 0};
    GetWindowRect(current, &r);
    return r;
}

static int current_shown(void) { return IsWindow(current) && IsWindowVisible(current); }

/* 1 when the current window went within the limit. */
static int wait_gone(DWORD limit) {
    for (DWORD start = GetTickCount(); GetTickCount() - start < limit; Sleep(5))
        if (!current_shown()) return 1;
    return !current_shown();
}

static void unescape(char* s) {
    char* out = s;
    for (; *s; s++) {
        if (*s == '\\' && (s[1] == 's' || s[1] == '\\')) {
            *out++ = s[1] == 's' ? ' ' : '\\';
            s++;
        } else {
            *out++ = *s;
        }
    }
    *out = 0;
}

static void control_text(HWND control, char* out, int size) {
    out[0] = 0;
    /* WM_GETTEXT reaches another process's controls; GetWindowText does not. */
    SendMessageTimeoutA(control, WM_GETTEXT, (WPARAM)size, (LPARAM)out, SMTO_ABORTIFHUNG, 2000, NULL);
}

static RECT client_rect_of(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(NULL, GetParent(child), (POINT*)&r, 2);
    return r;
}

static HWND nth_child(int n) {
    HWND child = GetWindow(current, GW_CHILD);
    for (int i = 1; i < n && child != NULL; ++i) child = GetWindow(child, GW_HWNDNEXT);
    if (child == NULL) note("child %d none", n);
    return child;
}

static void log_child(int n) {
    HWND child = nth_child(n);
    if (child == NULL) return;
    char cls[64], text[512];
    GetClassNameA(child, cls, sizeof cls);
    control_text(child, text, sizeof text);
    note("child %d %s style %04lX ex %04lX '%s'", n, cls, (unsigned long)(GetWindowLongA(child, GWL_STYLE) & 0xFFFF),
         (unsigned long)GetWindowLongA(child, GWL_EXSTYLE), text);
}

static void log_child_place(int n) {
    HWND child = nth_child(n);
    if (child == NULL) return;
    RECT r = client_rect_of(child);
    note("child %d at %ld %ld %ld %ld", n, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

static void log_style(void) {
    LONG style = GetWindowLongA(current, GWL_STYLE), ex = GetWindowLongA(current, GWL_EXSTYLE);
    char words[128] = "style";
    if (style & WS_POPUP) strcat(words, " popup");
    if (style & WS_DISABLED) strcat(words, " disabled");
    if ((style & WS_CAPTION) == WS_CAPTION) strcat(words, " caption");
    else if (style & WS_BORDER) strcat(words, " border");
    if (style & WS_THICKFRAME) strcat(words, " thickframe");
    if (ex & WS_EX_TOPMOST) strcat(words, " topmost");
    note("%s", words);
}

static void log_centred(int work) {
    RECT area, r;
    if (work) SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    else GetWindowRect(GetDesktopWindow(), &area);
    GetWindowRect(current, &r);
    long dx = (r.left - area.left) - (area.right - r.right), dy = (r.top - area.top) - (area.bottom - r.bottom);
    if (labs(dx) <= 1 && labs(dy) <= 1) note("centred");
    else note("not centred: %ld %ld %ld %ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

static RECT item_rect(int id) { return client_rect_of(GetDlgItem(current, id)); }

/* The input box's controls against its layout rules, for the client size. */
static void log_layout(void) {
    RECT c, ok = item_rect(IDOK), cancel = item_rect(IDCANCEL), edit = item_rect(1001), prompt = item_rect(1002);
    GetClientRect(current, &c);
    long w = c.right, h = c.bottom;
    long okw = ok.right - ok.left, okh = ok.bottom - ok.top, cw = cancel.right - cancel.left;
    long eh = edit.bottom - edit.top;
    char wrong[512] = "";
    char* p = wrong;
    if (ok.left != w / 4 + (10 - okw) / 2 || ok.top != h - okh - 10) p += sprintf(p, " ok at %ld %ld", ok.left, ok.top);
    if (cancel.left != 3 * w / 4 - (cw + 10) / 2 || cancel.top != ok.top)
        p += sprintf(p, " cancel at %ld %ld", cancel.left, cancel.top);
    if (edit.left != 10 || edit.top != ok.top - eh - 5 || edit.right - edit.left != w - 20)
        p += sprintf(p, " edit at %ld %ld width %ld", edit.left, edit.top, edit.right - edit.left);
    if (prompt.left != 10 || prompt.top != 10 || prompt.right - prompt.left != w - 20 ||
        prompt.bottom - prompt.top != edit.top - 5)
        p += sprintf(p, " prompt at %ld %ld %ld x %ld", prompt.left, prompt.top, prompt.right - prompt.left,
                     prompt.bottom - prompt.top);
    if (wrong[0] == 0) note("layout ok");
    else note("layout wrong (client %ld x %ld):%s", w, h, wrong);
}

/* The dialog template 1000 of the program's own file. */
static const WORD* program_template(void) {
    static HMODULE module;
    if (module == NULL) {
        char path[MAX_PATH];
        DWORD size = sizeof path;
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, program_id);
        if (process == NULL || !QueryFullProcessImageNameA(process, 0, path, &size)) return NULL;
        CloseHandle(process);
        module = LoadLibraryExA(path, NULL, LOAD_LIBRARY_AS_DATAFILE);
    }
    HRSRC found = module ? FindResourceA(module, MAKEINTRESOURCEA(1000), (LPCSTR)RT_DIALOG) : NULL;
    return found ? (const WORD*)LockResource(LoadResource(module, found)) : NULL;
}

/* A string or ordinal field of a template; returns what follows it. */
static const WORD* read_field(const WORD* p, char* out, int size) {
    if (*p == 0xFFFF) {
        snprintf(out, size, "#%u", p[1]);
        return p + 2;
    }
    int n = WideCharToMultiByte(CP_ACP, 0, (const WCHAR*)p, -1, out, size, NULL, NULL);
    if (n == 0) out[0] = 0;
    return p + wcslen((const WCHAR*)p) + 1;
}

static void log_template(void) {
    const WORD* t = program_template();
    if (t == NULL) {
        note("template none");
        return;
    }
    const DLGTEMPLATE* head = (const DLGTEMPLATE*)t;
    const WORD* p = (const WORD*)(head + 1);
    char menu[64], cls[64], caption[128], face[64];
    p = read_field(p, menu, sizeof menu);
    p = read_field(p, cls, sizeof cls);
    p = read_field(p, caption, sizeof caption);
    WORD points = *p++;
    p = read_field(p, face, sizeof face);
    note("template style %08lX at %d %d size %d x %d '%s' font %u %s", (unsigned long)head->style, head->x, head->y,
         head->cx, head->cy, caption, points, face);
    for (int i = 0; i < head->cdit; ++i) {
        p = (const WORD*)(((ULONG_PTR)p + 3) & ~(ULONG_PTR)3);
        const DLGITEMTEMPLATE* item = (const DLGITEMTEMPLATE*)p;
        char itemClass[64], text[128];
        p = (const WORD*)(item + 1);
        p = read_field(p, itemClass, sizeof itemClass);
        p = read_field(p, text, sizeof text);
        p += 1 + *p / sizeof(WORD);  /* creation data */
        note("item %u %s style %08lX at %d %d size %d x %d '%s'", item->id, itemClass, (unsigned long)item->style,
             item->x, item->y, item->cx, item->cy, text);
    }
}

static INT_PTR CALLBACK quiet_dialog(HWND d, UINT m, WPARAM w, LPARAM l) { return m == WM_INITDIALOG; }

/* The box's size against a dialog made here from the same template. */
static void log_template_size(void) {
    const WORD* t = program_template();
    HWND copy = t ? CreateDialogIndirectParamA(GetModuleHandleA(NULL), (LPCDLGTEMPLATEA)t, NULL, quiet_dialog, 0)
                  : NULL;
    if (copy == NULL) {
        note("template size unknown");
        return;
    }
    RECT a, b;
    GetWindowRect(copy, &a);
    GetWindowRect(current, &b);
    DestroyWindow(copy);
    if (a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top) note("template size");
    else note("size %ld x %ld, the template gives %ld x %ld", b.right - b.left, b.bottom - b.top, a.right - a.left,
              a.bottom - a.top);
}

static void log_buttons(void) {
    char line[256] = "buttons";
    for (HWND child = GetWindow(current, GW_CHILD); child != NULL; child = GetWindow(child, GW_HWNDNEXT)) {
        char cls[32];
        GetClassNameA(child, cls, sizeof cls);
        if (_stricmp(cls, "Button") == 0) sprintf(line + strlen(line), " %d", GetDlgCtrlID(child));
    }
    note("%s", line);
}

static void log_bar(void) {
    HWND bar = FindWindowExA(current, NULL, PROGRESS_CLASSA, NULL);
    if (bar == NULL) {
        note("bar none");
        return;
    }
    note("bar %ld of %ld-%ld", (long)SendMessageA(bar, PBM_GETPOS, 0, 0), (long)SendMessageA(bar, PBM_GETRANGE, TRUE, 0),
         (long)SendMessageA(bar, PBM_GETRANGE, FALSE, 0));
}

static void log_pixel(int x, int y) {
    POINT pt = {x, y};
    ClientToScreen(current, &pt);
    HDC screen = GetDC(NULL);
    COLORREF c = GetPixel(screen, pt.x, pt.y);
    ReleaseDC(NULL, screen);
    int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    const char* name = r > 200 && g < 60 && b < 60   ? "red"
                       : g > 200 && r < 60 && b < 60 ? "green"
                       : b > 200 && r < 60 && g < 60 ? "blue"
                       : r > 200 && g > 200 && b > 200 ? "white"
                       : r < 40 && g < 40 && b < 40  ? "black"
                                                     : "other";
    note("pixel %d %d %s", x, y, name);
}

/* The length of the text of the control with the keyboard focus in the
 * program's window, or -1. */
static long focused_text_length(void) {
    GUITHREADINFO info;
    memset(&info, 0, sizeof info);
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(current, NULL), &info) || info.hwndFocus == NULL) return -1;
    DWORD_PTR length = 0;
    SendMessageTimeoutA(info.hwndFocus, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 1000, &length);
    return (long)length;
}

/* Injected keys arrive some time after they are sent: waits until the
 * focused control's text has stopped changing. */
static void wait_typed(void) {
    long last = focused_text_length();
    for (int still = 0, i = 0; still < 5 && i < 100; ++i) {
        Sleep(50);
        long now = focused_text_length();
        still = now == last ? still + 1 : 0;
        last = now;
    }
}

static void type_text(const char* text) {
    for (; *text; ++text) {
        SHORT key = VkKeyScanA(*text);
        BYTE vk = (BYTE)(key & 0xFF);
        if (key & 0x100) keybd_event(VK_SHIFT, 0, 0, 0);
        keybd_event(vk, 0, 0, 0);
        keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
        if (key & 0x100) keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
        Sleep(5);
    }
    wait_typed();
}

static void end_and_wait(const char* what) {
    if (!wait_gone(10000)) note("still shown after %s", what);
}

/* Runs one command; 0 ends the driver. */
static int run(char* line) {
    char* rest = strchr(line, ' ');
    if (rest != NULL) *rest++ = 0;
    else rest = line + strlen(line);
    unescape(rest);
    const char* cmd = line;
    if (strcmp(cmd, "box") == 0) return wait_for("#32770", rest);
    if (strcmp(cmd, "popup") == 0) return wait_for("Kestro v3", rest);
    if (current == NULL && strcmp(cmd, "wait") != 0 && strcmp(cmd, "template") != 0 && strcmp(cmd, "popups") != 0 &&
        strcmp(cmd, "metrics") != 0) {
        note("%s: no current window", cmd);
        return 0;
    }
    char text[4096];
    if (strcmp(cmd, "press") == 0) {
        PostMessageA(GetDlgItem(current, atoi(rest)), BM_CLICK, 0, 0);
        end_and_wait(line);
    } else if (strcmp(cmd, "close") == 0) {
        PostMessageA(current, WM_CLOSE, 0, 0);
        end_and_wait(line);
    } else if (strcmp(cmd, "escape") == 0) {
        SetForegroundWindow(current);
        keybd_event(VK_ESCAPE, 0, 0, 0);
        keybd_event(VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0);
        end_and_wait(line);
    } else if (strcmp(cmd, "set") == 0) {
        char* value = strchr(rest, ' ');
        SendMessageA(GetDlgItem(current, atoi(rest)), WM_SETTEXT, 0, (LPARAM)(value ? value + 1 : ""));
    } else if (strcmp(cmd, "fill") == 0) {
        int n = 0;
        int id = 0;
        sscanf(rest, "%d %d", &id, &n);
        if (n >= (int)sizeof text) n = sizeof text - 1;
        for (int i = 0; i < n; ++i) text[i] = (char)('0' + i % 10);
        text[n] = 0;
        SendMessageA(GetDlgItem(current, id), WM_SETTEXT, 0, (LPARAM)text);
    } else if (strcmp(cmd, "type") == 0) {
        type_text(rest);
    } else if (strcmp(cmd, "resize") == 0) {
        int w = 0, h = 0;
        sscanf(rest, "%d %d", &w, &h);
        SetWindowPos(current, NULL, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (strcmp(cmd, "title") == 0) {
        GetWindowTextA(current, text, sizeof text);
        note("title %s", text);
    } else if (strcmp(cmd, "text") == 0) {
        control_text(GetDlgItem(current, 0xFFFF), text, sizeof text);
        note("text %s", text);
    } else if (strcmp(cmd, "buttons") == 0) {
        log_buttons();
    } else if (strcmp(cmd, "get") == 0) {
        control_text(GetDlgItem(current, atoi(rest)), text, sizeof text);
        note("%d '%s'", atoi(rest), text);
    } else if (strcmp(cmd, "password") == 0) {
        LRESULT c = SendMessageA(GetDlgItem(current, atoi(rest)), EM_GETPASSWORDCHAR, 0, 0);
        if (c == 0) note("password none");
        else note("password %c", (char)c);
    } else if (strcmp(cmd, "child") == 0) {
        log_child(atoi(rest));
    } else if (strcmp(cmd, "childplace") == 0) {
        log_child_place(atoi(rest));
    } else if (strcmp(cmd, "window") == 0) {
        RECT r = window_rect();
        note("window %ld %ld %ld %ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
    } else if (strcmp(cmd, "place") == 0) {
        RECT r = window_rect();
        note("place %ld %ld", r.left, r.top);
    } else if (strcmp(cmd, "size") == 0) {
        RECT r = window_rect();
        note("size %ld %ld", r.right - r.left, r.bottom - r.top);
    } else if (strcmp(cmd, "width") == 0) {
        RECT r = window_rect();
        note("width %ld", r.right - r.left);
    } else if (strcmp(cmd, "client") == 0) {
        RECT c;
        GetClientRect(current, &c);
        note("client %ld %ld", c.right, c.bottom);
    } else if (strcmp(cmd, "metrics") == 0) {
        note("metrics border %d %d dlgframe %d %d edge %d %d caption %d", GetSystemMetrics(SM_CXBORDER),
             GetSystemMetrics(SM_CYBORDER), GetSystemMetrics(SM_CXDLGFRAME), GetSystemMetrics(SM_CYDLGFRAME),
             GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE), GetSystemMetrics(SM_CYCAPTION));
    } else if (strcmp(cmd, "style") == 0) {
        log_style();
    } else if (strcmp(cmd, "centred") == 0) {
        log_centred(strcmp(rest, "work") == 0);
    } else if (strcmp(cmd, "layout") == 0) {
        log_layout();
    } else if (strcmp(cmd, "template") == 0) {
        if (strcmp(rest, "size") == 0) log_template_size();
        else log_template();
    } else if (strcmp(cmd, "bar") == 0) {
        log_bar();
    } else if (strcmp(cmd, "pixel") == 0) {
        int x = 0, y = 0;
        sscanf(rest, "%d %d", &x, &y);
        log_pixel(x, y);
    } else if (strcmp(cmd, "popups") == 0) {
        note("popups %d", find("Kestro v3", NULL).count);
    } else if (strcmp(cmd, "foreground") == 0) {
        note("foreground %s", GetForegroundWindow() == current ? "yes" : "no");
    } else if (strcmp(cmd, "gone") == 0) {
        int low = 0, high = 0;
        sscanf(rest, "%d %d", &low, &high);
        if (!wait_gone((DWORD)high + 3000)) {
            note("not gone");
        } else {
            DWORD took = GetTickCount() - current_found_at;
            if (took >= (DWORD)low && took <= (DWORD)high) note("gone in time");
            else note("gone after %lu ms", (unsigned long)took);
        }
    } else if (strcmp(cmd, "stays") == 0) {
        Sleep((DWORD)atoi(rest));
        note(current_shown() ? "stays" : "gone early");
    } else if (strcmp(cmd, "wait") == 0) {
        Sleep((DWORD)atoi(rest));
    } else {
        note("unknown command %s", cmd);
        return 0;
    }
    return 1;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: dialogdriver COMMANDS-FILE\n");
        return 2;
    }
    FILE* commands = fopen(argv[1], "r");
    if (commands == NULL) {
        fprintf(stderr, "dialogdriver: cannot read %s\n", argv[1]);
        return 2;
    }
    for (DWORD start = GetTickCount(); program_id == 0 && GetTickCount() - start < WAIT_LIMIT_MS; Sleep(POLL_MS))
        program_id = find_program();
    program = program_id ? OpenProcess(SYNCHRONIZE, FALSE, program_id) : NULL;
    if (program == NULL) {
        note("no program");
        return 1;
    }
    char line[4096];
    int ok = 1;
    while (ok && fgets(line, sizeof line, commands) != NULL) {
        line[strcspn(line, "\r\n")] = 0;
        if (line[0] != 0) ok = run(line);
    }
    fclose(commands);
    return ok ? 0 : 1;
}
