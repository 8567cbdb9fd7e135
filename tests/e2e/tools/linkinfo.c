/* Reads back the shell links a script made, for the shortcut tests.
 *   linkinfo.exe MARKER LINK...
 * waits (up to 20 s) for the file MARKER, which the script writes when it
 * has made its links, then writes one line per LINK to links.txt:
 *   NAME: path|working directory|arguments|description|icon,index|hot key
 * with the hot key in hexadecimal (modifiers in the high byte) and the
 * current directory written as "." at the start of a path, or
 *   NAME: not loaded
 * Exits with 1 when the marker did not come. */
#define COBJMACROS
#include <windows.h>
#include <shlobj.h>
#include <stdio.h>
#include <string.h>

static char here[MAX_PATH];

/* The current directory at the start of a path becomes ".". */
static const char* relative(char* path) {
    size_t n = strlen(here);
    if (n == 0 || _strnicmp(path, here, n) != 0 || (path[n] != 0 && path[n] != '\\')) return path;
    path[n - 1] = '.';
    return path + n - 1;
}

static void describe(FILE* out, const char* name) {
    IShellLinkA* link = NULL;
    IPersistFile* file = NULL;
    WCHAR wide[MAX_PATH];
    char path[MAX_PATH] = "", dir[MAX_PATH] = "", args[MAX_PATH] = "", desc[MAX_PATH] = "", icon[MAX_PATH] = "";
    int index = -1;
    WORD hotkey = 0;
    MultiByteToWideChar(CP_ACP, 0, name, -1, wide, MAX_PATH);
    if (FAILED(CoCreateInstance(&CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, &IID_IShellLinkA, (void**)&link)) ||
        FAILED(IShellLinkA_QueryInterface(link, &IID_IPersistFile, (void**)&file)) ||
        FAILED(IPersistFile_Load(file, wide, STGM_READ))) {
        fprintf(out, "%s: not loaded\n", name);
    } else {
        IShellLinkA_GetPath(link, path, MAX_PATH, NULL, SLGP_RAWPATH);
        IShellLinkA_GetWorkingDirectory(link, dir, MAX_PATH);
        IShellLinkA_GetArguments(link, args, MAX_PATH);
        IShellLinkA_GetDescription(link, desc, MAX_PATH);
        IShellLinkA_GetIconLocation(link, icon, MAX_PATH, &index);
        IShellLinkA_GetHotkey(link, &hotkey);
        fprintf(out, "%s: %s|%s|%s|%s|%s,%d|%04X\n", name, relative(path), relative(dir), args, desc, relative(icon),
                index, hotkey);
    }
    if (file) IPersistFile_Release(file);
    if (link) IShellLinkA_Release(link);
}

int main(int argc, char** argv) {
    if (argc < 2) return 1;
    int waited = 0;
    while (GetFileAttributesA(argv[1]) == INVALID_FILE_ATTRIBUTES) {
        if (++waited > 400) return 1;
        Sleep(50);
    }
    GetCurrentDirectoryA(MAX_PATH, here);
    CoInitialize(NULL);
    FILE* out = fopen("links.txt", "w");
    if (out == NULL) return 1;
    for (int i = 2; i < argc; ++i) describe(out, argv[i]);
    fclose(out);
    CoUninitialize();
    return 0;
}
