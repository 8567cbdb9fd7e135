/* Starts a program with an exact command line, which wine's own argument
 * quoting would otherwise rewrite.
 *   KESTRO_RAW_ARGS='/c "x = 1"' wine rawrun.exe PROGRAM.exe
 * runs PROGRAM.exe with the command line  "PROGRAM.exe" /c "x = 1"
 * and exits with its exit code; standard handles are inherited. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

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
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return (int)code;
}
