/* Answers the file and folder dialogs of another program, as a user would,
 * for the end-to-end tests of the file dialogs.
 *   filedialogs.exe STEP...
 * Each step waits (up to 20 s) for its window, acts, and appends what it saw
 * to dialogs.log in the current directory. A step is WINDOW:ACTION[:TEXT]:
 *   WINDOW   the title of a dialog (#32770) of another process; "folder" is
 *            the folder browser (the dialog with a tree view), "box" a
 *            message box (the dialog with a static of id 0xFFFF)
 *   name:T   types T into the file name box; "|" separates several names,
 *            which go in quotes as the dialog takes them
 *   ok       presses OK (posted: what OK opens must not block the driver)
 *   cancel   presses Cancel
 *   first    (folder) selects the first folder below the tree's root
 *   prompt   logs "prompt N", the length of the longest static text
 *   buttons  logs "buttons A|B|...", the texts of the visible buttons
 *   press:N  (box) logs "box TEXT" and presses the button of id N
 *   dump     logs the window's controls: class, id and text
 * Exits with 1 when a window did not come. */
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define FILE_NAME_COMBO 0x47C /* cmb13 */
#define FILE_NAME_EDIT 0x480  /* edt1 */
#define MESSAGE_TEXT 0xFFFF

static FILE* log_file;

typedef struct {
    const char* title;
    HWND found;
} search_t;

static int has_child(HWND window, const char* cls, int id) {
    HWND child = NULL;
    while ((child = FindWindowExA(window, child, cls, NULL)) != NULL)
        if (id < 0 || GetDlgCtrlID(child) == id) return 1;
    return 0;
}

static int is_wanted(HWND window, const char* title) {
    char cls[64], text[512];
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == GetCurrentProcessId() || !IsWindowVisible(window)) return 0;
    GetClassNameA(window, cls, sizeof cls);
    if (strcmp(cls, "#32770") != 0) return 0;
    if (strcmp(title, "folder") == 0) return has_child(window, WC_TREEVIEWA, -1);
    if (strcmp(title, "box") == 0) return GetDlgItem(window, MESSAGE_TEXT) != NULL;
    GetWindowTextA(window, text, sizeof text);
    return strcmp(text, title) == 0;
}

static BOOL CALLBACK match(HWND window, LPARAM param) {
    search_t* search = (search_t*)param;
    if (!is_wanted(window, search->title)) return TRUE;
    search->found = window;
    return FALSE;
}

static HWND find_now(const char* title) {
    search_t search = {title, NULL};
    EnumWindows(match, (LPARAM)&search);
    return search.found;
}

static HWND wait_for(const char* title) {
    for (int i = 0; i < 400; ++i) {
        HWND found = find_now(title);
        if (found) {
            Sleep(300); /* let it finish its set-up */
            return found;
        }
        Sleep(50);
    }
    return NULL;
}

/* Another process's control: WM_GETTEXT is carried across. */
static void text_of(HWND window, char* text, int size) {
    text[0] = 0;
    SendMessageA(window, WM_GETTEXT, (WPARAM)size, (LPARAM)text);
}

/* After a button the window goes, or (a dialog's OK) asks a question in a
 * message box first: the next step must not find it still on its way out. */
static void press(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
    for (int i = 0; i < 200 && IsWindow(dialog) && IsWindowVisible(dialog); ++i) {
        HWND box = find_now("box");
        if (box != NULL && box != dialog) break;
        Sleep(50);
    }
}

static void type_names(HWND dialog, const char* names) {
    char text[1024] = "";
    if (strchr(names, '|') == NULL) {
        snprintf(text, sizeof text, "%s", names);
    } else {
        const char* part = names;
        while (*part) {
            const char* end = strchr(part, '|');
            size_t n = end ? (size_t)(end - part) : strlen(part);
            size_t used = strlen(text);
            snprintf(text + used, sizeof text - used, "%s\"%.*s\"", used ? " " : "", (int)n, part);
            part += n + (end ? 1 : 0);
        }
    }
    HWND box = GetDlgItem(dialog, FILE_NAME_COMBO);
    if (box == NULL) box = GetDlgItem(dialog, FILE_NAME_EDIT);
    SendMessageA(box, WM_SETTEXT, 0, (LPARAM)text);
}

static BOOL CALLBACK dump_child(HWND child, LPARAM unused) {
    char cls[64], text[256];
    GetClassNameA(child, cls, sizeof cls);
    text_of(child, text, sizeof text);
    fprintf(log_file, "  %s %d \"%s\"\n", cls, GetDlgCtrlID(child), text);
    return TRUE;
}

static BOOL CALLBACK longest_static(HWND child, LPARAM param) {
    char cls[64];
    GetClassNameA(child, cls, sizeof cls);
    if (strcmp(cls, "Static") != 0) return TRUE;
    int n = (int)SendMessageA(child, WM_GETTEXTLENGTH, 0, 0);
    if (n > *(int*)param) *(int*)param = n;
    return TRUE;
}

static BOOL CALLBACK list_button(HWND child, LPARAM param) {
    char cls[64], text[128];
    GetClassNameA(child, cls, sizeof cls);
    if (strcmp(cls, "Button") != 0 || !IsWindowVisible(child)) return TRUE;
    text_of(child, text, sizeof text);
    char* list = (char*)param;
    if (*list) strcat(list, "|");
    strncat(list, text, 1024 - strlen(list) - 1);
    return TRUE;
}

static void select_first_folder(HWND dialog) {
    HWND tree = FindWindowExA(dialog, NULL, WC_TREEVIEWA, NULL);
    HTREEITEM root = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, (LPARAM)root);
    HTREEITEM first = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)root);
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)(first ? first : root));
    Sleep(200);
}

static int run_step(char* step) {
    char* window_name = step;
    char* action = strchr(step, ':');
    if (action == NULL) return 0;
    *action++ = 0;
    char* argument = strchr(action, ':');
    if (argument) *argument++ = 0;
    HWND dialog = wait_for(window_name);
    if (dialog == NULL) {
        fprintf(log_file, "%s did not come\n", window_name);
        return 0;
    }
    if (strcmp(action, "name") == 0) type_names(dialog, argument ? argument : "");
    else if (strcmp(action, "ok") == 0) press(dialog, IDOK);
    else if (strcmp(action, "cancel") == 0) press(dialog, IDCANCEL);
    else if (strcmp(action, "first") == 0) select_first_folder(dialog);
    else if (strcmp(action, "prompt") == 0) {
        int longest = 0;
        EnumChildWindows(dialog, longest_static, (LPARAM)&longest);
        fprintf(log_file, "prompt %d\n", longest);
    } else if (strcmp(action, "buttons") == 0) {
        char list[1024] = "";
        EnumChildWindows(dialog, list_button, (LPARAM)list);
        fprintf(log_file, "buttons %s\n", list);
    } else if (strcmp(action, "press") == 0) {
        char text[512];
        text_of(GetDlgItem(dialog, MESSAGE_TEXT), text, sizeof text);
        for (char* c = text; *c; ++c)
            if (*c == '\r' || *c == '\n') *c = ' ';
        fprintf(log_file, "box %s\n", text);
        press(dialog, argument ? atoi(argument) : IDOK);
    } else if (strcmp(action, "dump") == 0) {
        char title[256];
        GetWindowTextA(dialog, title, sizeof title);
        fprintf(log_file, "dump \"%s\"\n", title);
        EnumChildWindows(dialog, dump_child, 0);
    }
    fflush(log_file);
    return 1;
}

int main(int argc, char** argv) {
    log_file = fopen("dialogs.log", "a");
    if (log_file == NULL) return 1;
    for (int i = 1; i < argc; ++i)
        if (!run_step(argv[i])) return 1;
    return 0;
}
