/* Start-up steps of the runner, one at a time, each timed: what a packed
 * script pays before its first line and after its last, under Wine or
 * Windows. Prints one line per step: "STEP MILLISECONDS".
 *
 *   steps.exe [-tray] [-show] [-window] [dll...]
 *
 * loads the named DLLs first (LoadLibrary, in order, each timed), then
 * runs the steps of a run. -tray leaves out the tray icon, -show the
 * showing minimised and hiding, -window the window altogether (and with it
 * the display driver): timing the whole process with and without a step
 * gives what that step costs, including what it costs other processes
 * (the tray's owner, the X server) and the end of the process.
 *
 * The program itself imports only kernel32, user32, gdi32 and shell32 (the
 * runner's own minimum); bench/startup/steps.sh runs it repeatedly and
 * prints the median of every step. */
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
#include <string.h>

static LARGE_INTEGER frequency, last;
static int withTray = 1, withShow = 1, withWindow = 1;

static void Step(const char* name) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    printf("%s %.3f\n", name, (double)(now.QuadPart - last.QuadPart) * 1000.0 / (double)frequency.QuadPart);
    last = now;
}

/* Milliseconds from the creation of the process to now: the loader, the
 * imported DLLs and their initialisation, the C runtime. */
static double SinceCreation(void) {
    FILETIME created, exited, kernel, user, now;
    ULARGE_INTEGER a, b;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    a.LowPart = created.dwLowDateTime;
    a.HighPart = created.dwHighDateTime;
    b.LowPart = now.dwLowDateTime;
    b.HighPart = now.dwHighDateTime;
    return (double)(b.QuadPart - a.QuadPart) / 10000.0;
}

static NOTIFYICONDATAA TrayRecord(HWND owner, UINT flags) {
    NOTIFYICONDATAA record;
    memset(&record, 0, sizeof record);
    record.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record.hWnd = owner;
    record.uID = 1;
    record.uFlags = flags;
    return record;
}

static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    NOTIFYICONDATAA record;
    switch (message) {
    case WM_CREATE:
        Step("create-window-until-WM_CREATE");
        if (!withTray) return 0;
        record = TrayRecord(window, NIF_MESSAGE | NIF_ICON);
        record.uCallbackMessage = WM_USER + 1;
        record.hIcon = LoadIconA(NULL, IDI_APPLICATION);
        Shell_NotifyIconA(NIM_ADD, &record);
        Step("tray-add");
        record = TrayRecord(window, NIF_TIP);
        strcpy(record.szTip, "steps.exe");
        Shell_NotifyIconA(NIM_MODIFY, &record);
        Step("tray-tip");
        SetTimer(window, 1, 750, NULL);
        RegisterWindowMessageA("TaskbarCreated");
        Step("timer-and-message");
        return 0;
    case WM_DESTROY:
        Step("destroy-until-WM_DESTROY");
        KillTimer(window, 1);
        if (withTray) {
            record = TrayRecord(window, 0);
            Shell_NotifyIconA(NIM_DELETE, &record);
            Step("tray-remove");
        }
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int main(int argc, char** argv) {
    double before = SinceCreation();
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&last);
    printf("process-creation-to-main %.3f\n", before);
    for (int i = 1; i < argc; ++i) {
        char name[64];
        if (strcmp(argv[i], "-tray") == 0) withTray = 0;
        if (strcmp(argv[i], "-show") == 0) withShow = 0;
        if (strcmp(argv[i], "-window") == 0) withWindow = 0;
        if (argv[i][0] == '-') continue;
        if (LoadLibraryA(argv[i]) == NULL) printf("cannot load %s\n", argv[i]);
        snprintf(name, sizeof name, "load-%s", argv[i]);
        Step(name);
    }

    DWORD savedTimeout = 0;
    SystemParametersInfoA(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &savedTimeout, 0);
    SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, NULL, SPIF_SENDCHANGE);
    Step("foreground-lock-set");

    if (!withWindow) goto done;
    HINSTANCE instance = GetModuleHandleA(NULL);
    WNDCLASSEXA windowClass;
    memset(&windowClass, 0, sizeof windowClass);
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(NULL, IDI_APPLICATION);
    windowClass.hIconSm = (HICON)LoadImageA(NULL, MAKEINTRESOURCEA(32512), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                            GetSystemMetrics(SM_CYSMICON), LR_SHARED);
    windowClass.hCursor = LoadCursorA(NULL, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = "Kestro steps";
    RegisterClassExA(&windowClass);
    Step("register-class");

    HWND window = CreateWindowExA(0, "Kestro steps", "Kestro steps", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 625, 300, NULL, NULL, instance, NULL);
    Step("create-window-after-WM_CREATE");
    CreateWindowExA(0, "edit", "",
                    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_READONLY | ES_AUTOHSCROLL |
                        ES_AUTOVSCROLL | ES_MULTILINE,
                    0, 0, 0, 0, window, (HMENU)1, instance, NULL);
    Step("edit-child");
    if (withShow) {
        ShowWindow(window, SW_MINIMIZE);
        Step("show-minimized");
        ShowWindow(window, SW_HIDE);
        Step("hide");
    }

    MSG message;
    while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    Step("first-pump");
    PostMessageA(window, WM_CLOSE, 0, 0);
    while (GetMessageA(&message, NULL, 0, 0) > 0) DispatchMessageA(&message);
    Step("close-until-quit");

done:

    SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, (void*)(ULONG_PTR)savedTimeout, SPIF_SENDCHANGE);
    Step("foreground-lock-restore");
    fflush(stdout);
    return 0;
}
