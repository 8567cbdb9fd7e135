// The result of a form: the value of each control, the "[GUI]" text and
// its four destinations; and starting the programs a form names.
#include "Form.h"
#include "FormEnv.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace kestro {

// Window texts are read up to this many characters.
constexpr int kMaxWindowText = 65534;

// Picks the list box messages when isList is set and the combo box messages otherwise, then asks
// for the item's length before its text. A negative answer such as LB_ERR, or a length over
// kMaxWindowText, gives an empty string.
std::string ItemText(HWND control, bool isList, LRESULT index) {
    UINT lengthMessage = isList ? LB_GETTEXTLEN : CB_GETLBTEXTLEN;
    UINT textMessage = isList ? LB_GETTEXT : CB_GETLBTEXT;
    LRESULT length = SendMessageA(control, lengthMessage, static_cast<WPARAM>(index), 0);
    if (length < 0 || length > kMaxWindowText) return "";
    // The item message takes no buffer size: the buffer is made to fit.
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    LRESULT got = SendMessageA(control, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    if (got < 0) return "";
    return std::string(buffer.data(), std::strlen(buffer.data()));
}

namespace {

// Any state other than checked or unchecked, BST_INDETERMINATE included, reads as INDETERMINATE.
const char* CheckStateWord(LRESULT state) {
    if (state == BST_CHECKED) return "CHECKED";
    if (state == BST_UNCHECKED) return "UNCHECKED";
    return "INDETERMINATE";
}

// GUI.file, trimmed, names the file. When it is unset or empty, KS3GUI.ini is used, relative to
// the working directory. Mode w replaces what the file held, and a file that cannot be opened is
// skipped without notice.
void WriteResultFile(const std::string& text) {
    std::string path;
    if (!ReadEnvTrimmed("GUI.file", path) || path.empty()) path = "KS3GUI.ini";
    // Text mode: every line feed becomes carriage return and line feed.
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return;
    std::fputs(text.c_str(), file);
    std::fflush(file);
    std::fclose(file);
}

void PutOnClipboard(const std::string& text) {
    // The extra byte holds the closing null that CF_TEXT needs. Zero-filling leaves an empty text
    // there should the lock fail.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
    if (!memory) return;
    if (char* bytes = static_cast<char*>(GlobalLock(memory))) {
        std::memcpy(bytes, text.c_str(), text.size() + 1);
        GlobalUnlock(memory);
    }
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    // The clipboard owns the memory only when it accepts it.
    if (!SetClipboardData(CF_TEXT, memory)) GlobalFree(memory);
    CloseClipboard();
}

}  // namespace

namespace {

// Carries the wanted title into MatchTitle and carries the first matching window back out, through
// the callback's LPARAM.
struct TitleSearch {
    const std::string* title;
    HWND found;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM search) {
    TitleSearch& s = *reinterpret_cast<TitleSearch*>(search);
    if (WindowText(window) != *s.title) return TRUE;
    // Returning FALSE stops EnumWindows, so the first top-level window in enumeration order wins.
    s.found = window;
    return FALSE;
}

}  // namespace

// Returns nullptr when no top-level window has exactly this title.
HWND FindWindowTitled(const std::string& title) {
    // The system's own search ignores case; titles here must match exactly.
    TitleSearch search = {&title, nullptr};
    EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string WindowText(HWND window) {
    std::vector<char> buffer(kMaxWindowText + 1);
    // GetWindowTextA returns 0 both for an empty title and on failure; either one gives an empty
    // string.
    int length = GetWindowTextA(window, buffer.data(), kMaxWindowText + 1);
    return std::string(buffer.data(), length > 0 ? static_cast<size_t>(length) : 0);
}

std::string ClassNameOf(HWND window) {
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

// The class name, compared without regard to case, chooses the value. A list box gives its
// selected item, or an empty string when nothing is selected. A button gives a check word or its
// caption. Static, edit, combo box and date picker controls give their window text. A null handle
// or any other class gives an empty string.
std::string ControlValue(HWND control) {
    if (!control) return "";
    std::string cls = ClassNameOf(control);
    if (lstrcmpiA(cls.c_str(), "ListBox") == 0) {
        LRESULT selected = SendMessageA(control, LB_GETCURSEL, 0, 0);
        return selected == LB_ERR ? "" : ItemText(control, true, selected);
    }
    if (lstrcmpiA(cls.c_str(), "Button") == 0) {
        LONG_PTR style = GetWindowLongPtrA(control, GWL_STYLE);
        if (style & 0x3 || style & 0x9) return CheckStateWord(SendMessageA(control, BM_GETCHECK, 0, 0));
        return WindowText(control);
    }
    if (lstrcmpiA(cls.c_str(), "Static") == 0 || lstrcmpiA(cls.c_str(), "Edit") == 0 ||
        lstrcmpiA(cls.c_str(), "ComboBox") == 0 || lstrcmpiA(cls.c_str(), "SysDateTimePick32") == 0) {
        return WindowText(control);
    }
    return "";
}

// Example: Submit with two controls valued a and b gives [GUI], GUI=SUBMIT, OBJ1=a and OBJ2=b,
// each ending in a line feed. Cancel stops after the GUI line. The controls are read from index 1
// through controlCount.
std::string BuildResultText(const ControlTable& table, Outcome outcome, bool setEnvironment) {
    const char* word = outcome == Outcome::Submit ? "SUBMIT" : "CANCEL";
    std::string text = std::string("[GUI]\nGUI=") + word + "\n";
    if (outcome == Outcome::Cancel) return text;
    for (int n = 1; n <= table.controlCount; n++) {
        std::string value = ControlValue(table.controls[n]);
        // The environment copy is set before line feeds are replaced, so OBJn there keeps its line
        // feeds.
        if (setEnvironment) SetEnvironmentVariableA(("OBJ" + std::to_string(n)).c_str(), value.c_str());
        // Tabs replace line feeds so that each value stays on its own OBJn line.
        for (char& c : value) {
            if (c == '\n') c = '\t';
        }
        text += "OBJ" + std::to_string(n) + "=" + value + "\n";
    }
    return CutAtLineBoundary(std::move(text));
}

void WriteResult(const ControlTable& table, Outcome outcome) {
    // GUI.action is a bit mask: 1 for the file, 2 for the clipboard, 4 for the environment and 8
    // for another window's text. For example, 5 writes the file and sets the environment, and the
    // default 0 writes nothing.
    int32_t flags = ReadEnvNumber("GUI.action", 0);
    bool toEnvironment = flags & 4;
    // Variables set here belong to this process and to programs it starts afterwards.
    if (toEnvironment) SetEnvironmentVariableA("GUI", outcome == Outcome::Submit ? "SUBMIT" : "CANCEL");
    std::string text = BuildResultText(table, outcome, toEnvironment);
    if (flags & 1) WriteResultFile(text);
    if (flags & 2) PutOnClipboard(text);
    if (flags & 8) {
        // Another program's window: a hung owner must not hang the form.
        if (HWND target = FindWindowTitled("KS3GUI...")) {
            DWORD_PTR ignored = 0;
            // Waits at most 5000 ms; the outcome is not checked.
            SendMessageTimeoutA(target, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                                5000, &ignored);
        }
    }
}

// No application name is passed, so the first token of the line names the program. The form does
// not wait for it: both handles are closed at once, and a failed start makes no sound.
void StartProgram(const std::string& commandLine) {
    // CreateProcess may write into the command line.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup;
    std::memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                        &startup, &process)) {
        return;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

}  // namespace kestro
