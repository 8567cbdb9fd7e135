/* A child program for the process tests: runs its arguments as a list of
 * commands, in order, then exits with code 0 unless "exit" said otherwise.
 *
 *   cwd FILE         writes the current directory to FILE
 *   show FILE        writes how it was asked to show its window:
 *                    "flags F show S" from its start-up information
 *   env FILE NAME    appends "NAME=VALUE" or "NAME missing" to FILE
 *   touch FILE       creates FILE
 *   sleep MS         waits MS milliseconds
 *   clipbitmap       puts a 1x1 bitmap, and nothing else, on the clipboard
 *   exit N           ends at once with exit code N (a full 32-bit value)
 */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void write_line(const char* file, const char* mode, const char* text) {
    FILE* out = fopen(file, mode);
    if (!out) return;
    fprintf(out, "%s\n", text);
    fclose(out);
}

static void clip_bitmap(void) {
    HDC screen = GetDC(NULL);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 1, 1);
    ReleaseDC(NULL, screen);
    if (!bitmap || !OpenClipboard(NULL)) return;
    EmptyClipboard();
    SetClipboardData(CF_BITMAP, bitmap);
    CloseClipboard();
}

int main(int argc, char** argv) {
    char text[40000];
    int i;
    for (i = 1; i < argc; i++) {
        const char* command = argv[i];
        const char* arg = i + 1 < argc ? argv[i + 1] : "";
        if (strcmp(command, "cwd") == 0) {
            GetCurrentDirectoryA(sizeof text, text);
            write_line(arg, "w", text);
            i++;
        } else if (strcmp(command, "show") == 0) {
            STARTUPINFOA startup;
            memset(&startup, 0, sizeof startup);
            startup.cb = sizeof startup;
            GetStartupInfoA(&startup);
            snprintf(text, sizeof text, "flags %lu show %u", (unsigned long)(startup.dwFlags & STARTF_USESHOWWINDOW),
                     (unsigned)startup.wShowWindow);
            write_line(arg, "w", text);
            i++;
        } else if (strcmp(command, "env") == 0 && i + 2 < argc) {
            char value[32768];
            const char* name = argv[i + 2];
            if (GetEnvironmentVariableA(name, value, sizeof value)) snprintf(text, sizeof text, "%s=%s", name, value);
            else snprintf(text, sizeof text, "%s missing", name);
            write_line(arg, "a", text);
            i += 2;
        } else if (strcmp(command, "touch") == 0) {
            write_line(arg, "w", "");
            i++;
        } else if (strcmp(command, "sleep") == 0) {
            Sleep((DWORD)atoi(arg));
            i++;
        } else if (strcmp(command, "clipbitmap") == 0) {
            clip_bitmap();
        } else if (strcmp(command, "exit") == 0) {
            ExitProcess((UINT)strtoul(arg, NULL, 10));
        } else {
            fprintf(stderr, "childproc: unknown command %s\n", command);
            return 2;
        }
    }
    return 0;
}
