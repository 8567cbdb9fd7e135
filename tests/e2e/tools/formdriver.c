/* Drives KS3GUI.exe the way a user would, from a script of commands:
 *
 *   formdriver SCRIPT KS3GUI.exe       runs SCRIPT (one command a line)
 *   formdriver --dumpenv FILE NAME...  writes "NAME=VALUE" (or "NAME missing")
 *                                      lines to FILE: a program for the form
 *                                      to start, that shows what it inherited
 *
 * Commands (N is a control number; TEXT takes the escapes \t \r \n \\):
 *   set NAME=TEXT            set a variable for the form (names may hold dots,
 *                            which do not pass from Unix into Windows)
 *   setn FROM TO FMT=FMT     set for n = FROM..TO, %d in FMT standing for n
 *   start [ARGS]             start the form and wait for its window
 *   attach                   wait (up to a minute) for a form that another
 *                            program started, and drive that one
 *   click N                  BM_CLICK on a button
 *   mouse N                  a real left click in the middle of control N
 *   settext N TEXT           replace a control's text
 *   filltext N COUNT         replace a control's text by COUNT letters x
 *   select N INDEX           select an item of a list or combo as a user would
 *   notify N CODE            send the form control N's notification CODE
 *   focus N                  give control N the keyboard focus
 *   activate                 make the form the active window
 *   key NAME                 press a key in the form (Tab, Escape, Return, F1)
 *   type TEXT                type characters into the form
 *   sysclose                 the title bar's close button (SC_CLOSE)
 *   wait MS                  pause, answering messages
 *   gone SECONDS             wait for the form to end; prints "gone, exit code N"
 *                            or "open"
 *   open                     prints "open" or "gone"
 *   text N | state N | rect N | items N    print what the control shows
 *   height N                 print the control's height
 *   sametext A B             print whether two controls show the same text
 *   children                 print how many controls the form has
 *   focused                  print the number of the control with the focus
 *   formrect                 print the form's position and client size
 *   formstyle                print the form's window style
 *   sizediff A B             print how much bigger control B is than A
 *   ownstate                 print whether our own window is enabled
 *   ownfront                 bring our own window to the foreground
 *   tooltips                 print how many tooltip windows the form made
 *   fgtitle                  print the title of the foreground window
 *   titlewin TITLE           create a window of our own with that title
 *   printtitle               print that window's title now
 *   printclip                print the clipboard's text
 *   printenv NAME            print this driver's variable NAME
 *   touch FILE               create FILE (a signal to the test script)
 * A form still open at the end is ended. Exit code 0, or 2 on a bad script. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static PROCESS_INFORMATION form_process;
static HWND form_window;
static HWND own_window;
static const char* form_exe;
/* Any process's form will do: the form was started by someone else. */
static BOOL attaching;

static void unescape(char* s) {
    char* out = s;
    for (; *s; s++) {
        if (*s == '\\' && s[1]) {
            s++;
            *out++ = *s == 't' ? '\t' : *s == 'r' ? '\r' : *s == 'n' ? '\n' : *s;
        } else {
            *out++ = *s;
        }
    }
    *out = 0;
}

static void print_escaped(const char* prefix, const char* text) {
    fputs(prefix, stdout);
    for (; *text; text++) {
        if (*text == '\t') fputs("\\t", stdout);
        else if (*text == '\r') fputs("\\r", stdout);
        else if (*text == '\n') fputs("\\n", stdout);
        else putchar(*text);
    }
    putchar('\n');
    fflush(stdout);
}

/* Waits, answering messages sent to our own window meanwhile. */
static void pump_wait(DWORD ms) {
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms) return;
        MsgWaitForMultipleObjects(0, NULL, FALSE, ms - elapsed < 20 ? ms - elapsed : 20, QS_ALLINPUT);
    }
}

static BOOL form_running(void) {
    return form_process.hProcess && WaitForSingleObject(form_process.hProcess, 0) == WAIT_TIMEOUT;
}

static BOOL CALLBACK find_form(HWND window, LPARAM unused) {
    DWORD pid = 0;
    char cls[64];
    (void)unused;
    GetWindowThreadProcessId(window, &pid);
    if ((attaching || pid == form_process.dwProcessId) && GetClassNameA(window, cls, sizeof cls) &&
        strcmp(cls, "Ks3GUI") == 0) {
        form_window = window;
        return FALSE;
    }
    return TRUE;
}

static int tooltip_count;

static BOOL CALLBACK count_tooltip(HWND window, LPARAM unused) {
    DWORD pid = 0;
    char cls[64];
    (void)unused;
    GetWindowThreadProcessId(window, &pid);
    if (pid == form_process.dwProcessId && GetClassNameA(window, cls, sizeof cls) &&
        _stricmp(cls, "tooltips_class32") == 0)
        tooltip_count++;
    return TRUE;
}

static int start_form(const char* args) {
    char line[2048];
    STARTUPINFOA si;
    int i;
    snprintf(line, sizeof line, "\"%s\"%s%s", form_exe, *args ? " " : "", args);
    memset(&si, 0, sizeof si);
    si.cb = sizeof si;
    if (!CreateProcessA(form_exe, line, NULL, NULL, FALSE, 0, NULL, NULL, &si, &form_process)) {
        printf("cannot start the form (error %lu)\n", (unsigned long)GetLastError());
        return 1;
    }
    for (i = 0; i < 500 && !form_window; i++) {
        pump_wait(20);
        EnumWindows(find_form, 0);
    }
    if (!form_window) {
        printf("no form window\n");
        return 1;
    }
    /* The window exists before its controls: the form is complete once it
     * is shown. On a loaded machine that can take a while. */
    for (i = 0; i < 500 && !IsWindowVisible(form_window) && form_running(); i++) pump_wait(20);
    WaitForInputIdle(form_process.hProcess, 5000);
    return 0;
}

static int attach_form(void) {
    int i;
    attaching = TRUE;
    /* The program that starts the form may itself be slow to start. */
    for (i = 0; i < 3000 && !form_window; i++) {
        pump_wait(20);
        EnumWindows(find_form, 0);
    }
    attaching = FALSE;
    if (!form_window) {
        printf("no form window\n");
        return 1;
    }
    GetWindowThreadProcessId(form_window, &form_process.dwProcessId);
    form_process.hProcess =
        OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, form_process.dwProcessId);
    for (i = 0; i < 500 && !IsWindowVisible(form_window) && form_running(); i++) pump_wait(20);
    WaitForInputIdle(form_process.hProcess, 5000);
    return 0;
}

static HWND control(int n) { return GetDlgItem(form_window, n); }

/* Keyboard focus and foreground belong to the form's thread: attach to it
 * for the moment of the call. */
static void with_form_input(HWND focus) {
    DWORD self = GetCurrentThreadId();
    DWORD other = GetWindowThreadProcessId(form_window, NULL);
    AttachThreadInput(self, other, TRUE);
    SetForegroundWindow(form_window);
    SetActiveWindow(form_window);
    if (focus) SetFocus(focus);
    AttachThreadInput(self, other, FALSE);
    pump_wait(50);
}

static WORD key_code(const char* name) {
    if (_stricmp(name, "Tab") == 0) return VK_TAB;
    if (_stricmp(name, "Escape") == 0) return VK_ESCAPE;
    if (_stricmp(name, "Return") == 0) return VK_RETURN;
    if (_stricmp(name, "F1") == 0) return VK_F1;
    if (_stricmp(name, "Down") == 0) return VK_DOWN;
    return (WORD)(unsigned char)name[0];
}

static void press(WORD vk) {
    keybd_event((BYTE)vk, 0, 0, 0);
    keybd_event((BYTE)vk, 0, KEYEVENTF_KEYUP, 0);
}

static void do_select(HWND c, int index) {
    char cls[64] = "";
    int isList;
    GetClassNameA(c, cls, sizeof cls);
    isList = _stricmp(cls, "ListBox") == 0;
    /* A selection set by a message sends no notification; a user's does. */
    SendMessageA(c, isList ? LB_SETCURSEL : CB_SETCURSEL, (WPARAM)index, 0);
    SendMessageA(form_window, WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(c), isList ? LBN_SELCHANGE : CBN_SELCHANGE), (LPARAM)c);
}

static void print_text(int n) {
    static char text[70000];
    char prefix[32];
    text[0] = 0;
    /* GetWindowText does not read another process's controls. */
    SendMessageA(control(n), WM_GETTEXT, sizeof text, (LPARAM)text);
    snprintf(prefix, sizeof prefix, "text %d: ", n);
    print_escaped(prefix, text);
}

static void print_items(int n) {
    HWND c = control(n);
    char cls[64] = "";
    int isList, count, i, selected;
    GetClassNameA(c, cls, sizeof cls);
    isList = _stricmp(cls, "ListBox") == 0;
    count = (int)SendMessageA(c, isList ? LB_GETCOUNT : CB_GETCOUNT, 0, 0);
    selected = (int)SendMessageA(c, isList ? LB_GETCURSEL : CB_GETCURSEL, 0, 0);
    printf("items %d:", n);
    for (i = 0; i < count; i++) {
        /* The ANSI item call returns one character across processes. */
        WCHAR wide[512];
        char item[512];
        wide[0] = 0;
        SendMessageW(c, isList ? LB_GETTEXT : CB_GETLBTEXT, (WPARAM)i, (LPARAM)wide);
        WideCharToMultiByte(CP_ACP, 0, wide, -1, item, sizeof item, NULL, NULL);
        printf(" %s%s", i == selected ? "*" : "", item);
    }
    printf("\n");
    fflush(stdout);
}

static void print_state(int n) {
    HWND c = control(n);
    if (!c) {
        printf("state %d: none\n", n);
    } else {
        char cls[64] = "";
        GetClassNameA(c, cls, sizeof cls);
        printf("state %d: %s %s %s style=%08lX ex=%08lX\n", n, cls, IsWindowVisible(c) ? "visible" : "hidden",
               IsWindowEnabled(c) ? "enabled" : "disabled", (unsigned long)GetWindowLongA(c, GWL_STYLE),
               (unsigned long)GetWindowLongA(c, GWL_EXSTYLE));
    }
    fflush(stdout);
}

static void print_rect(int n) {
    RECT r;
    HWND c = control(n);
    if (!c || !GetWindowRect(c, &r)) {
        printf("rect %d: none\n", n);
    } else {
        MapWindowPoints(NULL, form_window, (POINT*)&r, 2);
        printf("rect %d: %ld %ld %ld %ld\n", n, r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    fflush(stdout);
}

static void print_children(void) {
    int n, count = 0;
    for (n = 1; n <= 200; n++)
        if (control(n)) count++;
    printf("children: %d\n", count);
    fflush(stdout);
}

static void mouse_click(HWND c) {
    RECT r;
    int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    with_form_input(NULL);
    GetWindowRect(c, &r);
    mouse_event(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (DWORD)(((r.left + r.right) / 2) * 65535 / (w - 1) + 1),
                (DWORD)(((r.top + r.bottom) / 2) * 65535 / (h - 1) + 1), 0, 0);
    pump_wait(50);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
}

static LRESULT CALLBACK own_proc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

static void make_own_window(const char* title) {
    WNDCLASSA wc;
    memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = own_proc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "FormDriverTarget";
    RegisterClassA(&wc);
    own_window = CreateWindowExA(0, "FormDriverTarget", title, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, NULL, NULL,
                                 wc.hInstance, NULL);
}

static void print_clipboard(void) {
    HANDLE data;
    const char* text = "(none)";
    if (!OpenClipboard(NULL)) {
        printf("clipboard: (cannot open)\n");
        return;
    }
    data = GetClipboardData(CF_TEXT);
    if (data && GlobalLock(data)) text = (const char*)GlobalLock(data);
    print_escaped("clipboard: ", text);
    if (data) GlobalUnlock(data), GlobalUnlock(data);
    CloseClipboard();
}

static void set_range(char* args) {
    int from = 0, to = -1, n;
    char format[1024], name[1200];
    char* eq;
    if (sscanf(args, "%d %d %1023s", &from, &to, format) != 3) return;
    for (n = from; n <= to; n++) {
        snprintf(name, sizeof name, format, n, n);
        eq = strchr(name, '=');
        if (!eq) return;
        *eq = 0;
        SetEnvironmentVariableA(name, eq + 1);
    }
}

static int run_command(char* line) {
    char* args = strchr(line, ' ');
    int n = 0;
    if (args) *args++ = 0; else args = line + strlen(line);
    if (strcmp(line, "set") == 0) {
        char* eq = strchr(args, '=');
        if (!eq) return 2;
        *eq = 0;
        unescape(eq + 1);
        SetEnvironmentVariableA(args, eq + 1);
        return 0;
    }
    if (strcmp(line, "setn") == 0) return set_range(args), 0;
    if (strcmp(line, "start") == 0) return start_form(args);
    if (strcmp(line, "attach") == 0) return attach_form();
    if (strcmp(line, "wait") == 0) return pump_wait((DWORD)atoi(args)), 0;
    if (strcmp(line, "titlewin") == 0) return make_own_window(args), 0;
    if (strcmp(line, "printtitle") == 0) {
        static char title[70000];
        title[0] = 0;
        if (own_window) GetWindowTextA(own_window, title, sizeof title);
        print_escaped("title: ", title);
        return 0;
    }
    if (strcmp(line, "printclip") == 0) return print_clipboard(), 0;
    if (strcmp(line, "ownfront") == 0) {
        ShowWindow(own_window, SW_SHOW);
        SetForegroundWindow(own_window);
        pump_wait(200);
        return 0;
    }
    if (strcmp(line, "printenv") == 0) {
        static char value[32768];
        if (GetEnvironmentVariableA(args, value, sizeof value) == 0) strcpy(value, "(missing)");
        printf("env %s: %s\n", args, value);
        return 0;
    }
    if (strcmp(line, "touch") == 0) {
        FILE* f = fopen(args, "w");
        if (f) fclose(f);
        return 0;
    }
    if (strcmp(line, "fgtitle") == 0) {
        char title[512] = "";
        GetWindowTextA(GetForegroundWindow(), title, sizeof title);
        printf("foreground: %s\n", title);
        return 0;
    }
    if (!form_window) {
        printf("%s: the form was not started\n", line);
        return 2;
    }
    if (strcmp(line, "gone") == 0) {
        DWORD r = WaitForSingleObject(form_process.hProcess, (DWORD)atoi(args) * 1000);
        DWORD code = 0;
        if (r != WAIT_OBJECT_0) {
            printf("open\n");
            return 0;
        }
        GetExitCodeProcess(form_process.hProcess, &code);
        printf("gone, exit code %lu\n", (unsigned long)code);
        return 0;
    }
    if (strcmp(line, "open") == 0) return printf("%s\n", form_running() ? "open" : "gone"), 0;
    if (strcmp(line, "sysclose") == 0) return PostMessageA(form_window, WM_SYSCOMMAND, SC_CLOSE, 0), pump_wait(100), 0;
    if (strcmp(line, "activate") == 0) return with_form_input(NULL), 0;
    if (strcmp(line, "children") == 0) return print_children(), 0;
    if (strcmp(line, "focused") == 0) {
        GUITHREADINFO info;
        memset(&info, 0, sizeof info);
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(form_window, NULL), &info);
        printf("focused: %d\n", info.hwndFocus ? GetDlgCtrlID(info.hwndFocus) : 0);
        return 0;
    }
    if (strcmp(line, "formrect") == 0) {
        RECT w, c;
        GetWindowRect(form_window, &w);
        GetClientRect(form_window, &c);
        printf("form: at %ld %ld client %ld %ld\n", w.left, w.top, c.right, c.bottom);
        return 0;
    }
    if (strcmp(line, "formstyle") == 0) {
        printf("form style: %08lX\n", (unsigned long)GetWindowLongA(form_window, GWL_STYLE));
        return 0;
    }
    if (strcmp(line, "tooltips") == 0) {
        tooltip_count = 0;
        EnumWindows(count_tooltip, 0);
        printf("tooltips: %d\n", tooltip_count);
        return 0;
    }
    if (strcmp(line, "ownstate") == 0) {
        printf("own: %s\n", IsWindowEnabled(own_window) ? "enabled" : "disabled");
        return 0;
    }
    if (strcmp(line, "sizediff") == 0) {
        int a = 0, b = 0;
        RECT ra, rb;
        sscanf(args, "%d %d", &a, &b);
        GetWindowRect(control(a), &ra);
        GetWindowRect(control(b), &rb);
        printf("sizediff %d %d: %ld %ld\n", a, b, (rb.right - rb.left) - (ra.right - ra.left),
               (rb.bottom - rb.top) - (ra.bottom - ra.top));
        return 0;
    }
    if (strcmp(line, "key") == 0) {
        with_form_input(NULL);
        press(key_code(args));
        pump_wait(150);
        return 0;
    }
    if (strcmp(line, "type") == 0) {
        unescape(args);
        with_form_input(NULL);
        for (; *args; args++) {
            SHORT vk = VkKeyScanA(*args);
            if (vk & 0x100) keybd_event(VK_SHIFT, 0, 0, 0);
            press((WORD)(vk & 0xFF));
            if (vk & 0x100) keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
        }
        pump_wait(150);
        return 0;
    }
    n = atoi(args);
    args = strchr(args, ' ');
    if (args) args++; else args = "";
    if (strcmp(line, "click") == 0) return SendMessageA(control(n), BM_CLICK, 0, 0), pump_wait(50), 0;
    if (strcmp(line, "mouse") == 0) return mouse_click(control(n)), pump_wait(150), 0;
    if (strcmp(line, "settext") == 0) {
        unescape(args);
        SendMessageA(control(n), WM_SETTEXT, 0, (LPARAM)args);
        return 0;
    }
    if (strcmp(line, "filltext") == 0) {
        int count = atoi(args);
        char* text = (char*)malloc((size_t)count + 1);
        if (!text) return 2;
        memset(text, 'x', (size_t)count);
        text[count] = 0;
        SendMessageA(control(n), EM_SETLIMITTEXT, (WPARAM)count + 1, 0);
        SendMessageA(control(n), WM_SETTEXT, 0, (LPARAM)text);
        free(text);
        return 0;
    }
    if (strcmp(line, "select") == 0) return do_select(control(n), atoi(args)), pump_wait(50), 0;
    if (strcmp(line, "notify") == 0) {
        SendMessageA(form_window, WM_COMMAND, MAKEWPARAM(n, atoi(args)), (LPARAM)control(n));
        return 0;
    }
    if (strcmp(line, "focus") == 0) return with_form_input(control(n)), 0;
    if (strcmp(line, "text") == 0) return print_text(n), 0;
    if (strcmp(line, "state") == 0) return print_state(n), 0;
    if (strcmp(line, "rect") == 0) return print_rect(n), 0;
    if (strcmp(line, "items") == 0) return print_items(n), 0;
    if (strcmp(line, "sametext") == 0) {
        static char a[70000], b[70000];
        int other = atoi(args);
        a[0] = b[0] = 0;
        SendMessageA(control(n), WM_GETTEXT, sizeof a, (LPARAM)a);
        SendMessageA(control(other), WM_GETTEXT, sizeof b, (LPARAM)b);
        printf("sametext %d %d: %s\n", n, other, a[0] && strcmp(a, b) == 0 ? "same" : "differ");
        return 0;
    }
    if (strcmp(line, "height") == 0) {
        RECT r = {0, 0, 0, 0};
        GetWindowRect(control(n), &r);
        printf("height %d: %ld\n", n, r.bottom - r.top);
        return 0;
    }
    printf("unknown command: %s\n", line);
    return 2;
}

static int dump_env(int argc, char** argv) {
    FILE* out = fopen(argv[2], "w");
    int i;
    static char value[32768];
    if (!out) return 1;
    for (i = 3; i < argc; i++) {
        if (GetEnvironmentVariableA(argv[i], value, sizeof value)) fprintf(out, "%s=%s\n", argv[i], value);
        else fprintf(out, "%s missing\n", argv[i]);
    }
    fclose(out);
    return 0;
}

int main(int argc, char** argv) {
    FILE* script;
    char line[4096];
    int status = 0;
    if (argc >= 3 && strcmp(argv[1], "--dumpenv") == 0) return dump_env(argc, argv);
    if (argc < 3) {
        fprintf(stderr, "usage: formdriver SCRIPT KS3GUI.exe\n");
        return 2;
    }
    form_exe = argv[2];
    script = fopen(argv[1], "r");
    if (!script) return 2;
    while (status == 0 && fgets(line, sizeof line, script)) {
        line[strcspn(line, "\r\n")] = 0;
        if (!line[0] || line[0] == '#') continue;
        status = run_command(line);
        fflush(stdout);
    }
    fclose(script);
    if (form_running()) {
        printf("left open\n");
        TerminateProcess(form_process.hProcess, 0);
    }
    return status;
}
