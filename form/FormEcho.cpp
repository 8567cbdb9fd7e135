// A form shown where no one can answer it: on a hidden display its title
// and texts go to standard error, and a note follows when it is still open
// after 5 s.
#include "Form.h"
#include "FormEnv.h"

namespace kestro {

namespace {

constexpr UINT_PTR kStillWaitsTimer = 0x4B53;

void WriteToStderr(const std::string& text) {
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    if (err != nullptr && err != INVALID_HANDLE_VALUE)
        WriteFile(err, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// Once: the timer goes with its first tick.
void CALLBACK NoteStillWaits(HWND window, UINT, UINT_PTR id, DWORD) {
    KillTimer(window, id);
    WriteToStderr(FormStillWaitsText(WindowText(window)));
}

}  // namespace

void EchoFormOnHiddenDisplay(const Form& form) {
    std::string display;
    if (!ReadEnv("KESTRO_DISPLAY", display) || !DisplayIsHidden(display)) return;
    std::vector<std::string> texts;
    for (int n = 1; n <= form.table.controlCount; ++n) {
        HWND control = form.table.At(n);
        if (control != nullptr && IsWindowVisible(control)) texts.push_back(WindowText(control));
    }
    WriteToStderr(FormShownText(WindowText(form.window), texts));
    SetTimer(form.window, kStillWaitsTimer, kFormStillWaitsMs, NoteStillWaits);
}

}  // namespace kestro
