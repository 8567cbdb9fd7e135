/* A window that logs the keys and mouse buttons it receives, for the
 * end-to-end tests of typing and clicking.
 *
 *   keylog [/title TEXT] [/log FILE] [/keys]
 *
 *   /title TEXT   window title (default "KS3 Keys"); "double quotes" hold spaces
 *   /log FILE     append one line per event to FILE (no log without it)
 *   /keys         log every key message of the edit control, not only its text
 *
 * The window: top-left at 200,150, 400x300, activated when shown. Its
 * client area is pure green RGB(0,255,0) except for a multi-line edit
 * control (Edit1, client 10,10 to 210,110) that holds the focus, and two
 * 20x20 statics painted pure blue RGB(0,0,255): Static1 at client 300,20
 * and Static2 at client 240,200, left of and below the first.
 *
 * Log lines (ending in "\n" alone), fields in decimal unless said:
 *   KEYDOWN vk=XX ext=E / KEYUP vk=XX ext=E (with /keys)
 *                     a key message reached the edit; XX the virtual key in
 *                     hex, E 1 for the extended-key flag. SYSKEYDOWN and
 *                     SYSKEYUP the same for the keys pressed with Alt
 *   CHAR c=N / SYSCHAR c=N (with /keys)   a character message, N its code
 *   LDOWN, LUP, LDBL, RDOWN, RUP, MDOWN, MUP x=X y=Y
 *                     a mouse button in the client area, at client X, Y
 *   TEXT line         when the window closes: the edit's text, one line each
 *   HELD vk=XX        then each modifier key (Shift, Ctrl, Alt, the Windows
 *                     keys) that the keyboard still has down, XX in hex
 *   CLOSE             the last line */
#include <windows.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kEditId = 1, kBlueId = 2 };  /* both blue statics */

static char log_path[MAX_PATH];
static int log_keys;
static WNDPROC edit_window_proc;
static HBRUSH blue_brush, green_brush;

static void log_event(const char* format, ...) {
    FILE* f;
    va_list args;
    if (!log_path[0]) return;
    f = fopen(log_path, "ab");
    if (!f) return;
    va_start(args, format);
    vfprintf(f, format, args);
    va_end(args);
    fputc('\n', f);
    fclose(f);
}

static void log_key(const char* name, WPARAM wp, LPARAM lp) {
    log_event("%s vk=%02X ext=%d", name, (unsigned)wp, (int)((lp >> 24) & 1));
}

static LRESULT CALLBACK edit_proc(HWND edit, UINT msg, WPARAM wp, LPARAM lp) {
    if (log_keys) {
        switch (msg) {
        case WM_KEYDOWN: log_key("KEYDOWN", wp, lp); break;
        case WM_KEYUP: log_key("KEYUP", wp, lp); break;
        case WM_SYSKEYDOWN: log_key("SYSKEYDOWN", wp, lp); break;
        case WM_SYSKEYUP: log_key("SYSKEYUP", wp, lp); break;
        case WM_CHAR: log_event("CHAR c=%u", (unsigned)(unsigned char)wp); break;
        case WM_SYSCHAR: log_event("SYSCHAR c=%u", (unsigned)(unsigned char)wp); break;
        }
    }
    return CallWindowProcA(edit_window_proc, edit, msg, wp, lp);
}

static void log_mouse(const char* name, LPARAM lp) {
    log_event("%s x=%d y=%d", name, (short)LOWORD(lp), (short)HIWORD(lp));
}

/* The edit's text, one TEXT line per line of it. */
static void log_text(HWND edit) {
    int length = GetWindowTextLengthA(edit);
    char* text = (char*)malloc((size_t)length + 1);
    char *line, *end;
    if (!text) return;
    GetWindowTextA(edit, text, length + 1);
    for (line = text;; line = end + 2) {
        end = strstr(line, "\r\n");
        if (end) *end = 0;
        log_event("TEXT %s", line);
        if (!end) break;
    }
    free(text);
}

static void log_held_modifiers(void) {
    static const int modifiers[] = {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN, VK_RWIN};
    size_t i;
    for (i = 0; i < sizeof modifiers / sizeof modifiers[0]; i++)
        if (GetAsyncKeyState(modifiers[i]) & 0x8000) log_event("HELD vk=%02X", modifiers[i]);
}

static LRESULT CALLBACK keylog_proc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_LBUTTONDOWN: log_mouse("LDOWN", lp); return 0;
    case WM_LBUTTONUP: log_mouse("LUP", lp); return 0;
    case WM_LBUTTONDBLCLK: log_mouse("LDBL", lp); return 0;
    case WM_RBUTTONDOWN: log_mouse("RDOWN", lp); return 0;
    case WM_RBUTTONUP: log_mouse("RUP", lp); return 0;
    case WM_MBUTTONDOWN: log_mouse("MDOWN", lp); return 0;
    case WM_MBUTTONUP: log_mouse("MUP", lp); return 0;
    case WM_CTLCOLORSTATIC:
        if (GetDlgCtrlID((HWND)lp) == kBlueId) {
            SetBkColor((HDC)wp, RGB(0, 0, 255));
            return (LRESULT)blue_brush;
        }
        break;
    case WM_SETFOCUS:
        SetFocus(GetDlgItem(window, kEditId));
        return 0;
    case WM_CLOSE:
        log_text(GetDlgItem(window, kEditId));
        log_held_modifiers();
        log_event("CLOSE");
        log_path[0] = 0;
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, msg, wp, lp);
}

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

static int parse_options(char* title, size_t title_size) {
    const char* cursor = GetCommandLineA();
    char arg[1024];
    strcpy(title, "KS3 Keys");
    next_arg(&cursor, arg, sizeof arg); /* the program */
    while (next_arg(&cursor, arg, sizeof arg)) {
        if (_stricmp(arg, "/keys") == 0) {
            log_keys = 1;
        } else if (_stricmp(arg, "/title") == 0 || _stricmp(arg, "/log") == 0) {
            int is_title = _stricmp(arg, "/title") == 0;
            if (!next_arg(&cursor, is_title ? title : log_path, is_title ? title_size : sizeof log_path)) {
                fprintf(stderr, "keylog: %s needs a value\n", arg);
                return 0;
            }
        } else {
            fprintf(stderr, "keylog: unknown argument \"%s\"\n", arg);
            return 0;
        }
    }
    return 1;
}

int main(void) {
    char title[512];
    WNDCLASSA wc;
    HWND window, edit;
    MSG msg;
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    if (!parse_options(title, sizeof title)) return 2;
    /* A console window of our own would be a second top-level window. */
    if (GetConsoleWindow()) FreeConsole();
    blue_brush = CreateSolidBrush(RGB(0, 0, 255));
    green_brush = CreateSolidBrush(RGB(0, 255, 0));
    memset(&wc, 0, sizeof wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = keylog_proc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = green_brush;
    wc.lpszClassName = "KS3KeyLog";
    RegisterClassA(&wc);
    window = CreateWindowExA(0, wc.lpszClassName, title, WS_OVERLAPPEDWINDOW, 200, 150, 400, 300, NULL, NULL,
                             wc.hInstance, NULL);
    if (!window) return 1;
    edit = CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", "",
                           WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 10, 10, 200, 100,
                           window, (HMENU)(INT_PTR)kEditId, wc.hInstance, NULL);
    CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 300, 20, 20, 20, window, (HMENU)(INT_PTR)kBlueId,
                    wc.hInstance, NULL);
    CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 240, 200, 20, 20, window, (HMENU)(INT_PTR)kBlueId,
                    wc.hInstance, NULL);
    SendMessageA(edit, WM_SETFONT, (WPARAM)font, FALSE);
    edit_window_proc = (WNDPROC)SetWindowLongPtrA(edit, GWLP_WNDPROC, (LONG_PTR)edit_proc);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(edit);
    UpdateWindow(window);
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
