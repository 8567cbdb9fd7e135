/* Starts the programs a case works on, and stops them after it.
 *   KESTRO_LAUNCH='notepad.exe' wine launch.exe start PIDFILE
 * starts the program with exactly that command line in the current
 * directory, waits until it has a main window (a top-level window that is
 * shown or has a caption; at most 10 s) and
 * appends its process id to PIDFILE; exit code 1 when it did not start or
 * showed no window in time.
 *   wine launch.exe stop PIDFILE
 * posts WM_CLOSE to the top-level windows of each process listed, as a
 * user closing them would, and ends any that still runs 2 s later. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

typedef struct {
    DWORD pid;
    int mains;
} window_count;

static BOOL CALLBACK count_main_windows(HWND window, LPARAM param) {
    window_count* count = (window_count*)param;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != count->pid) return TRUE;
    /* A hidden main window counts too: it has a caption, unlike the hidden
     * helper windows of a process (IME windows, combo box lists). */
    if (IsWindowVisible(window) || (GetWindowLongA(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION)
        ++count->mains;
    return TRUE;
}

static BOOL CALLBACK close_window_of(HWND window, LPARAM pid) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == (DWORD)pid) PostMessageA(window, WM_CLOSE, 0, 0);
    return TRUE;
}

static int start(const char* pid_file) {
    char line[4096];
    STARTUPINFOA si;
    PROCESS_INFORMATION pi;
    DWORD n = GetEnvironmentVariableA("KESTRO_LAUNCH", line, sizeof line);
    if (n == 0 || n >= sizeof line) {
        fprintf(stderr, "launch: KESTRO_LAUNCH is not set\n");
        return 1;
    }
    memset(&si, 0, sizeof si);
    si.cb = sizeof si;
    if (!CreateProcessA(NULL, line, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) {
        fprintf(stderr, "launch: cannot start %s (error %lu)\n", line, GetLastError());
        return 1;
    }
    FILE* pids = fopen(pid_file, "a");
    if (pids != NULL) {
        fprintf(pids, "%lu\n", pi.dwProcessId);
        fclose(pids);
    }
    WaitForInputIdle(pi.hProcess, 10000);
    for (int waited = 0; waited < 10000; waited += 20) {
        window_count count = {pi.dwProcessId, 0};
        EnumWindows(count_main_windows, (LPARAM)&count);
        if (count.mains > 0) return 0;
        if (WaitForSingleObject(pi.hProcess, 20) == WAIT_OBJECT_0) break;
    }
    fprintf(stderr, "launch: %s made no main window\n", line);
    return 1;
}

static void stop_process(DWORD pid) {
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
    if (process == NULL) return;
    EnumWindows(close_window_of, (LPARAM)pid);
    if (WaitForSingleObject(process, 2000) != WAIT_OBJECT_0) TerminateProcess(process, 1);
    CloseHandle(process);
}

static int stop(const char* pid_file) {
    FILE* pids = fopen(pid_file, "r");
    unsigned long pid;
    if (pids == NULL) return 0;
    while (fscanf(pids, "%lu", &pid) == 1) stop_process((DWORD)pid);
    fclose(pids);
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 3 && strcmp(argv[1], "start") == 0) return start(argv[2]);
    if (argc == 3 && strcmp(argv[1], "stop") == 0) return stop(argv[2]);
    fprintf(stderr, "usage: launch.exe start|stop PIDFILE\n");
    return 2;
}
