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
 * ! Alt, + Shift, then one character, e.g. "300:^a". */
#include <windows.h>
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

/* Injects the combinations of KESTRO_KEYS at their times while the program runs. */
static void press_keys(PROCESS_INFORMATION* pi, char* list, DWORD start) {
    for (char* entry = strtok(list, " "); entry != NULL; entry = strtok(NULL, " ")) {
        char* colon = strchr(entry, ':');
        if (colon == NULL) continue;
        DWORD at = (DWORD)atoi(entry), now = GetTickCount() - start;
        if (WaitForSingleObject(pi->hProcess, at > now ? at - now : 0) == WAIT_OBJECT_0) return;
        press(colon + 1);
    }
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
    static char keys[1024];
    DWORD has_keys = GetEnvironmentVariableA("KESTRO_KEYS", keys, sizeof keys);
    SetEnvironmentVariableA("KESTRO_KEYS", NULL);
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
    if (has_keys > 0 && has_keys < sizeof keys) press_keys(&pi, keys, start);
    if (has_close > 0 && has_close < sizeof close_ms && close_after(&pi, (DWORD)atoi(close_ms)) != 0) {
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        return 125;
    }
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return (int)code;
}
