/*
 * Reads window titles and control texts into caller-held buffers of kWindowTextBuffer bytes plus
 * one, and gathers the texts of a window's children. Prepared sizes and blanks a buffer before
 * each read, and Filled measures what the read left, stopping at the first null or at the buffer's
 * end. Messages to controls go through SendMessageTimeoutA with kHungTimeoutMs, so a hung thread
 * gives an empty text instead of blocking. VisibleTextOf walks the children with CollectChildText,
 * which skips hidden, hung and, on request, password controls, and appends each nonempty text as a
 * line until the BoundedText is full.
 */
#include "automation/win32/WindowText.h"

#include <cstring>

#include "automation/TraceText.h"
#include "automation/WindowMatch.h"

namespace kestro {

namespace {

char* Prepared(std::vector<char>& buffer) {
    // The byte at kWindowTextBuffer stays null, so strnlen in Filled never reads past the end.
    if (buffer.size() < kWindowTextBuffer + 1) buffer.resize(kWindowTextBuffer + 1);
    // Clearing the first byte makes a read that writes nothing give an empty view.
    buffer[0] = '\0';
    buffer[kWindowTextBuffer] = '\0';
    return buffer.data();
}

std::string_view Filled(const std::vector<char>& buffer) {
    return std::string_view(buffer.data(), strnlen(buffer.data(), kWindowTextBuffer));
}

}  // namespace

std::string_view ReadTitle(HWND window, std::vector<char>& buffer) {
    GetWindowTextA(window, Prepared(buffer), static_cast<int>(kWindowTextBuffer));
    return Filled(buffer);
}

// A control whose thread stops answering must not stop the script for good.
std::string_view ReadControlText(HWND control, std::vector<char>& buffer) {
    char* text = Prepared(buffer);
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kHungTimeoutMs, &length))
        return {};
    // A length of zero or less means there is no text, so the second message is not sent.
    if (static_cast<LRESULT>(length) <= 0) return {};
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(control, WM_GETTEXT, kWindowTextBuffer, reinterpret_cast<LPARAM>(text),
                             SMTO_ABORTIFHUNG, kHungTimeoutMs, &copied))
        return {};
    return Filled(buffer);
}

bool IsWindowHung(HWND window) {
    DWORD_PTR answer = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kHungTimeoutMs, &answer) == 0;
}

bool IsPasswordField(HWND control, std::string_view className) {
    std::string folded = FoldCase(className);
    // ES_PASSWORD is tested only on classes named edit or starting with richedit, compared in
    // folded case.
    bool edit = folded == "edit" || folded.starts_with("richedit");
    return edit && (GetWindowLongA(control, GWL_STYLE) & ES_PASSWORD) != 0;
}

namespace {

struct ChildTexts {
    BoundedText text;
    bool detectHiddenText;
    bool withPasswords;
    std::vector<char> buffer;
};

BOOL CALLBACK CollectChildText(HWND child, LPARAM param) {
    auto* texts = reinterpret_cast<ChildTexts*>(param);
    if (!texts->detectHiddenText && !IsWindowVisible(child)) return TRUE;
    // A hung child would only make ReadControlText wait out its time-out.
    if (IsWindowHung(child)) return TRUE;
    if (!texts->withPasswords) {
        char name[257];
        int length = GetClassNameA(child, name, sizeof name);
        if (IsPasswordField(child, std::string_view(name, length > 0 ? static_cast<size_t>(length) : 0)))
            return TRUE;
    }
    std::string_view text = ReadControlText(child, texts->buffer);
    if (!text.empty()) texts->text.AppendLine(text);
    // Returning FALSE once the text is full ends the walk early.
    return texts->text.Full() ? FALSE : TRUE;
}

}  // namespace

std::string VisibleTextOf(HWND window, bool detectHiddenText, bool withPasswords) {
    ChildTexts texts{{}, detectHiddenText, withPasswords, {}};
    // Without a window the enumeration would list every top-level window.
    if (window != nullptr) EnumChildWindows(window, CollectChildText, reinterpret_cast<LPARAM>(&texts));
    return texts.text.Text();
}

}  // namespace kestro
