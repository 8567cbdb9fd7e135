/* Starts a program with an exact command line, which wine's own argument
 * quoting would otherwise rewrite.
 *   KESTRO_RAW_ARGS='/c "x = 1"' wine rawrun.exe PROGRAM.exe
 * runs PROGRAM.exe with the command line  "PROGRAM.exe" /c "x = 1"
 * and exits with its exit code; standard handles are inherited.
 *
 * With KESTRO_CLOSE_AFTER_MS=N it posts WM_CLOSE to the program's top-level
 * windows N ms after the start, as a user closing it would, and exits with
 * 125 when the program has not ended within a second after that.
 *
 * With KESTRO_KEYS="MS:KEYS MS:KEYS ..." it injects each key combination
 * into the system input MS ms after the start (in order): modifiers ^ Ctrl,
 * ! Alt, + Shift, then one character, e.g. "300:^a".
 *
 * With KESTRO_TRAY="MS:ACTION ..." it acts on the program's main window
 * (class "Kestro v3") at those times, as a user at its tray icon would, and
 * appends what it sees to tray.log in the current directory:
 *   click, rclick  the icon's call-back message (WM_USER + 1) with a left or
 *                  right button press
 *   escape         Escape pressed in the program's open pop-up menu
 *   N              a menu choice: the open menu is closed, then WM_COMMAND N
 *                  is posted, as the menu does when an item is chosen
 *   title          logs "title TEXT", the window's title
 *   count          reads the title as a number (a script that counts shows its
 *                  count there) and logs "count start" the first time, then
 *                  "count moved" or "count still" against the reading before.
 *                  The first two readings give the counting rate; a count
 *                  that grew by no more than 25 ms of counting is still
 *   menu           logs "menu N", the number of the program's open menus
 *   icons          logs "icons N", the number of icons in the tray window of
 *                  the X11 display (Wine's own stand-alone tray)
 *   colours        watches the tray's first icon on the screen for 1.6 s and
 *                  logs "colours ..." with the main colours it showed: blue
 *                  (the running icon), orange (the paused one), in that order
 *   tip            logs "tip TEXT", the tip of the tray's first icon
 *   balloon        logs "balloon N", the number of balloon tips shown now
 *   forget         deletes the program's icon (id 1) from the tray, as a
 *                  shell that restarts forgets every icon
 *   taskbar        posts the shell's "TaskbarCreated" message to the window
 * Key and tray events form one time line. It starts with the program, or,
 * with KESTRO_TIMELINE=window, when the program's main window exists: a
 * script's first lines run then, however long the start took.
 *
 * With KESTRO_BOX_NOTE=TEXT it watches the program's windows while it runs:
 * when an error box appears (a dialog titled "Kestro Error", or "Kestro" for
 * the out-of-memory box), it writes TEXT, the box's title and its text to
 * standard error at once, so that a run waiting for a click says why.
 *
 * With KESTRO_REPORT_FILE=PATH it writes "exit N" (the program's whole exit
 * code, which Unix sees only modulo 256) and "boxes N" (the error boxes seen)
 * to PATH when the program has ended. */
#include <windows.h>
#include <shellapi.h>
#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static BOOL CALLBACK close_window_of(HWND window, LPARAM process_id) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == (DWORD)process_id) PostMessageA(window, WM_CLOSE, 0, 0);
    return TRUE;
}

static void press(const char* keys) {
    BYTE held[4];
    int n = 0;
    for (; *keys && n < 4; ++keys) {
        BYTE vk = *keys == '^' ? VK_CONTROL : *keys == '!' ? VK_MENU : *keys == '+' ? VK_SHIFT : 0;
        if (vk == 0) break;
        held[n++] = vk;
        keybd_event(vk, 0, 0, 0);
    }
    BYTE key = (BYTE)(VkKeyScanA(*keys) & 0xFF);
    keybd_event(key, 0, 0, 0);
    keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
    while (n > 0) keybd_event(held[--n], 0, KEYEVENTF_KEYUP, 0);
}

/* Tray actions: the program's windows found by class. */
typedef struct {
    DWORD pid;
    const char* cls;
    HWND found;
    int visible;
} window_search;

static BOOL CALLBACK match_window(HWND window, LPARAM param) {
    window_search* search = (window_search*)param;
    char cls[64];
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    GetClassNameA(window, cls, sizeof cls);
    if ((search->pid == 0 || pid == search->pid) && strcmp(cls, search->cls) == 0 && IsWindowVisible(window)) {
        search->found = window;
        ++search->visible;
    }
    return TRUE;
}

static window_search find_windows(DWORD pid, const char* cls) {
    window_search search = {pid, cls, NULL, 0};
    EnumWindows(match_window, (LPARAM)&search);
    return search;
}

static HWND main_window(DWORD pid) {
    window_search search = {pid, "Kestro v3", NULL, 0};
    HWND window = NULL;
    /* The main window is hidden: look for it among all windows. */
    while ((window = FindWindowExA(NULL, window, search.cls, NULL)) != NULL) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == pid) return window;
    }
    return NULL;
}

static int count_tray_icons(void) {
    window_search trays = find_windows(0, "__winex11_standalone_tray");
    int icons = 0;
    HWND icon = NULL;
    if (trays.found == NULL) return 0;
    while ((icon = FindWindowExA(trays.found, icon, "__winex11_tray_icon", NULL)) != NULL)
        if (IsWindowVisible(icon)) ++icons;
    return icons;
}

static FILE* tray_log(void) {
    FILE* log = fopen("tray.log", "a");
    return log != NULL ? log : stderr;
}

/* The main colour of the tray's first icon on the screen: 'b' blue, 'o'
 * orange, 0 neither (or no icon). */
static char icon_colour(void) {
    window_search trays = find_windows(0, "__winex11_standalone_tray");
    HWND icon = trays.found ? FindWindowExA(trays.found, NULL, "__winex11_tray_icon", NULL) : NULL;
    RECT r;
    if (icon == NULL || !GetWindowRect(icon, &r)) return 0;
    HDC screen = GetDC(NULL);
    int blue = 0, orange = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            COLORREF c = GetPixel(screen, x, y);
            int red = GetRValue(c), green = GetGValue(c), b = GetBValue(c);
            if (b > red + 60 && b > green + 30) ++blue;
            if (red > b + 100 && green > b + 40 && red > green + 40) ++orange;
        }
    ReleaseDC(NULL, screen);
    return blue > 20 && blue > orange ? 'b' : orange > 20 ? 'o' : 0;
}

/* The tip of the tray's first icon, read from the tray's tool-tip window in
 * the tray's own process (the message carries pointers, so the record and
 * the text must live there). "" when there is none. */
static void icon_tip(char* out, int size) {
    out[0] = 0;
    window_search trays = find_windows(0, "__winex11_standalone_tray");
    HWND icon = trays.found ? FindWindowExA(trays.found, NULL, "__winex11_tray_icon", NULL) : NULL;
    if (icon == NULL) return;
    DWORD pid = 0;
    GetWindowThreadProcessId(icon, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process == NULL) return;
    char* remote = VirtualAllocEx(process, NULL, 4096, MEM_COMMIT, PAGE_READWRITE);
    HWND tooltip = NULL;
    while (remote != NULL && (tooltip = FindWindowExA(NULL, tooltip, "tooltips_class32", NULL)) != NULL) {
        /* One tool-tip window of the tray serves its icons, each a tool
         * named by the icon's window. */
        if (GetWindow(tooltip, GW_OWNER) != trays.found) continue;
        TTTOOLINFOW tool;
        WCHAR text[128] = {0};
        memset(&tool, 0, sizeof tool);
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND;
        tool.hwnd = trays.found;
        tool.uId = (UINT_PTR)icon;
        tool.lpszText = (WCHAR*)(remote + 1024);
        WriteProcessMemory(process, remote, &tool, sizeof tool, NULL);
        WriteProcessMemory(process, remote + 1024, text, sizeof text, NULL);
        SendMessageW(tooltip, TTM_GETTEXTW, 128, (LPARAM)remote);
        ReadProcessMemory(process, remote + 1024, text, sizeof text - sizeof(WCHAR), NULL);
        WideCharToMultiByte(CP_ACP, 0, text, -1, out, size, NULL, NULL);
        break;
    }
    if (remote != NULL) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
}

static void log_colours(void) {
    int blue = 0, orange = 0;
    for (int i = 0; i < 16; ++i) {
        char c = icon_colour();
        blue |= c == 'b';
        orange |= c == 'o';
        Sleep(100);
    }
    FILE* log = tray_log();
    fprintf(log, "colours%s%s\n", blue ? " blue" : "", orange ? " orange" : "");
    if (log != stderr) fclose(log);
}

/* Closes the program's open pop-up menu with Escape; waits until it is gone. */
static void escape_menu(DWORD pid) {
    window_search menu = find_windows(pid, "#32768");
    if (menu.found == NULL) return;
    PostMessageA(menu.found, WM_KEYDOWN, VK_ESCAPE, 0);
    for (int i = 0; i < 100 && find_windows(pid, "#32768").found != NULL; ++i) Sleep(10);
}

static void log_line(const char* text, long n) {
    FILE* log = tray_log();
    fprintf(log, text, n);
    fputc('\n', log);
    if (log != stderr) fclose(log);
}

static void tray_count(HWND window) {
    static int readings;
    static long last, first_step;
    static DWORD last_time, first_ms;
    char title[64];
    GetWindowTextA(window, title, sizeof title);
    long value = atol(title);
    DWORD now = GetTickCount();
    if (readings == 0) {
        log_line("count start", 0);
    } else {
        if (readings == 1) {
            first_step = value - last;
            first_ms = now - last_time ? now - last_time : 1;
        }
        long allowed = first_step * 25 / (long)first_ms;
        log_line(value - last > (allowed > 2 ? allowed : 2) ? "count moved" : "count still", 0);
        printf("rawrun: count %ld (+%ld, allowed %ld)\n", value, value - last, allowed);
    }
    ++readings;
    last = value;
    last_time = now;
}

static void tray_action(DWORD pid, const char* action) {
    HWND window = main_window(pid);
    if (window == NULL) {
        log_line("no window", 0);
        return;
    }
    if (strcmp(action, "click") == 0) {
        PostMessageA(window, WM_USER + 1, 1, WM_LBUTTONDOWN);
    } else if (strcmp(action, "rclick") == 0) {
        PostMessageA(window, WM_USER + 1, 1, WM_RBUTTONDOWN);
    } else if (strcmp(action, "escape") == 0) {
        escape_menu(pid);
    } else if (strcmp(action, "title") == 0) {
        char title[256];
        GetWindowTextA(window, title, sizeof title);
        FILE* log = tray_log();
        fprintf(log, "title %s\n", title);
        if (log != stderr) fclose(log);
    } else if (strcmp(action, "count") == 0) {
        tray_count(window);
    } else if (strcmp(action, "menu") == 0) {
        log_line("menu %ld", find_windows(pid, "#32768").visible);
    } else if (strcmp(action, "icons") == 0) {
        log_line("icons %ld", count_tray_icons());
    } else if (strcmp(action, "forget") == 0) {
        NOTIFYICONDATAA icon;
        memset(&icon, 0, sizeof icon);
        icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
        icon.hWnd = window;
        icon.uID = 1;
        Shell_NotifyIconA(NIM_DELETE, &icon);
    } else if (strcmp(action, "taskbar") == 0) {
        PostMessageA(window, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    } else if (strcmp(action, "tip") == 0) {
        char tip[256];
        icon_tip(tip, sizeof tip);
        FILE* log = tray_log();
        fprintf(log, "tip %s\n", tip);
        if (log != stderr) fclose(log);
    } else if (strcmp(action, "colours") == 0) {
        log_colours();
    } else if (strcmp(action, "balloon") == 0) {
        log_line("balloon %ld", find_windows(0, "tooltips_class32").visible);
    } else if (atoi(action) > 0) {
        escape_menu(pid);
        PostMessageA(window, WM_COMMAND, (WPARAM)atoi(action), 0);
    } else {
        fprintf(stderr, "rawrun: unknown tray action %s\n", action);
    }
}

typedef struct {
    DWORD at;
    int tray;
    char text[32];
} timed_event;

static int add_events(timed_event* events, int n, int max, char* list, int tray) {
    for (char* entry = strtok(list, " "); entry != NULL && n < max; entry = strtok(NULL, " ")) {
        char* colon = strchr(entry, ':');
        if (colon == NULL) continue;
        events[n].at = (DWORD)atoi(entry);
        events[n].tray = tray;
        snprintf(events[n].text, sizeof events[n].text, "%s", colon + 1);
        ++n;
    }
    return n;
}

/* Runs the key and tray events in the order of their times while the program runs. */
static void run_events(PROCESS_INFORMATION* pi, char* keys, char* tray, DWORD start) {
    static timed_event events[128];
    int n = add_events(events, 0, 128, keys, 0);
    n = add_events(events, n, 128, tray, 1);
    for (int i = 1; i < n; ++i)  /* stable: equal times keep their order */
        for (int j = i; j > 0 && events[j - 1].at > events[j].at; --j) {
            timed_event t = events[j];
            events[j] = events[j - 1];
            events[j - 1] = t;
        }
    for (int i = 0; i < n; ++i) {
        DWORD now = GetTickCount() - start;
        if (WaitForSingleObject(pi->hProcess, events[i].at > now ? events[i].at - now : 0) == WAIT_OBJECT_0) return;
        if (events[i].tray)
            tray_action(pi->dwProcessId, events[i].text);
        else
            press(events[i].text);
    }
}

/* The time the program's main window was first seen (or the program ended). */
static DWORD wait_for_main_window(PROCESS_INFORMATION* pi, DWORD start) {
    while (main_window(pi->dwProcessId) == NULL && WaitForSingleObject(pi->hProcess, 10) == WAIT_TIMEOUT)
        ;
    DWORD now = GetTickCount();
    printf("rawrun: the main window came %lu ms after the start\n", (unsigned long)(now - start));
    return now;
}

/* 0 when the program ended within a second of being asked to close. */
static int close_after(PROCESS_INFORMATION* pi, DWORD ms) {
    if (WaitForSingleObject(pi->hProcess, ms) == WAIT_OBJECT_0) {
        fprintf(stderr, "rawrun: the program ended before it was closed\n");
        return 1;
    }
    EnumWindows(close_window_of, (LPARAM)pi->dwProcessId);
    if (WaitForSingleObject(pi->hProcess, 1000) == WAIT_OBJECT_0) return 0;
    fprintf(stderr, "rawrun: the program did not end within a second of WM_CLOSE\n");
    TerminateProcess(pi->hProcess, 125);
    return 1;
}

/* Error boxes of the program: the dialogs with an error box's title. */
typedef struct {
    DWORD pid;
    HWND boxes[8];
    int count;
} box_search;

static BOOL CALLBACK match_error_box(HWND window, LPARAM param) {
    box_search* search = (box_search*)param;
    DWORD pid = 0;
    char cls[16], title[32];
    GetWindowThreadProcessId(window, &pid);
    if (pid != search->pid || !IsWindowVisible(window) || search->count == 8) return TRUE;
    GetClassNameA(window, cls, sizeof cls);
    GetWindowTextA(window, title, sizeof title);
    if (strcmp(cls, "#32770") == 0 && (strcmp(title, "Kestro Error") == 0 || strcmp(title, "Kestro") == 0))
        search->boxes[search->count++] = window;
    return TRUE;
}

/* Writes the note and each error box not written before; returns how many
 * boxes have been seen in all. A box's text is its static of id 0xFFFF; a
 * box may be seen before its text is set, so an empty text is read again at
 * the next calls, up to a second. */
static int note_new_boxes(DWORD pid, const char* note) {
    static HWND seen[64];
    static int seen_count, empty_reads;
    box_search search;
    memset(&search, 0, sizeof search);
    search.pid = pid;
    EnumWindows(match_error_box, (LPARAM)&search);
    for (int i = 0; i < search.count; ++i) {
        int known = 0;
        for (int j = 0; j < seen_count; ++j) known |= seen[j] == search.boxes[i];
        if (known || seen_count == 64) continue;
        static char title[64], text[8192];
        title[0] = text[0] = 0;
        /* Another process's window: its text comes by message, not by GetWindowText. */
        SendMessageTimeoutA(search.boxes[i], WM_GETTEXT, sizeof title, (LPARAM)title, SMTO_ABORTIFHUNG, 1000, NULL);
        HWND label = GetDlgItem(search.boxes[i], 0xFFFF);
        if (label != NULL)
            SendMessageTimeoutA(label, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, 1000, NULL);
        if (text[0] == 0 && ++empty_reads < 10) continue;
        empty_reads = 0;
        seen[seen_count++] = search.boxes[i];
        fprintf(stderr, "%s\n%s\n%s\n", note, title, text);
        fflush(stderr);
    }
    return seen_count;
}

static void write_report(const char* path, DWORD code, int boxes) {
    FILE* report = fopen(path, "wb");
    if (report == NULL) {
        fprintf(stderr, "rawrun: cannot write %s\n", path);
        return;
    }
    fprintf(report, "exit %ld\nboxes %d\n", (long)(LONG)code, boxes);
    fclose(report);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: rawrun PROGRAM (arguments in KESTRO_RAW_ARGS)\n");
        return 120;
    }
    static char raw[32768];
    DWORD n = GetEnvironmentVariableA("KESTRO_RAW_ARGS", raw, sizeof raw);
    if (n >= sizeof raw) n = 0;
    raw[n] = 0;
    static char line[33000];
    snprintf(line, sizeof line, "\"%s\"%s%s", argv[1], n ? " " : "", raw);
    SetEnvironmentVariableA("KESTRO_RAW_ARGS", NULL);
    char close_ms[32];
    DWORD has_close = GetEnvironmentVariableA("KESTRO_CLOSE_AFTER_MS", close_ms, sizeof close_ms);
    SetEnvironmentVariableA("KESTRO_CLOSE_AFTER_MS", NULL);
    static char keys[1024], tray[1024];
    DWORD has_keys = GetEnvironmentVariableA("KESTRO_KEYS", keys, sizeof keys);
    if (has_keys >= sizeof keys) keys[0] = 0;
    SetEnvironmentVariableA("KESTRO_KEYS", NULL);
    DWORD has_tray = GetEnvironmentVariableA("KESTRO_TRAY", tray, sizeof tray);
    if (has_tray >= sizeof tray) tray[0] = 0;
    SetEnvironmentVariableA("KESTRO_TRAY", NULL);
    static char box_note[1024], report_path[MAX_PATH];
    DWORD has_note = GetEnvironmentVariableA("KESTRO_BOX_NOTE", box_note, sizeof box_note);
    if (has_note >= sizeof box_note) has_note = 0;
    SetEnvironmentVariableA("KESTRO_BOX_NOTE", NULL);
    DWORD has_report = GetEnvironmentVariableA("KESTRO_REPORT_FILE", report_path, sizeof report_path);
    if (has_report >= sizeof report_path) has_report = 0;
    SetEnvironmentVariableA("KESTRO_REPORT_FILE", NULL);
    char timeline[16];
    DWORD has_timeline = GetEnvironmentVariableA("KESTRO_TIMELINE", timeline, sizeof timeline);
    int from_window = has_timeline > 0 && has_timeline < sizeof timeline && strcmp(timeline, "window") == 0;
    SetEnvironmentVariableA("KESTRO_TIMELINE", NULL);
    DWORD start = GetTickCount();

    STARTUPINFOA si;
    PROCESS_INFORMATION pi;
    memset(&si, 0, sizeof si);
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    if (!CreateProcessA(argv[1], line, NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi)) {
        fprintf(stderr, "rawrun: cannot start %s (error %lu)\n", argv[1], (unsigned long)GetLastError());
        return 121;
    }
    if (keys[0] || tray[0]) {
        if (from_window) start = wait_for_main_window(&pi, start);
        run_events(&pi, keys, tray, start);
    }
    if (has_close > 0 && has_close < sizeof close_ms && close_after(&pi, (DWORD)atoi(close_ms)) != 0) {
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        return 125;
    }
    int boxes = 0;
    if (has_note > 0) {
        while (WaitForSingleObject(pi.hProcess, 100) == WAIT_TIMEOUT) boxes = note_new_boxes(pi.dwProcessId, box_note);
    } else {
        WaitForSingleObject(pi.hProcess, INFINITE);
    }
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    if (has_report > 0) write_report(report_path, code, boxes);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return (int)code;
}
