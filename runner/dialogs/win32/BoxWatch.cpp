#include "dialogs/win32/BoxWatch.h"

#include "core/Environment.h"

namespace kestro {

namespace {

// Standard error of a program without a console is whatever handle its
// starter gave it, or none.
void WriteToStderr(std::string_view text) {
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    if (err != nullptr && err != INVALID_HANDLE_VALUE)
        WriteFile(err, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

BoxWatch::BoxWatch(BoxKind kind, std::string_view title, std::string_view text) {
    if (!IsHiddenDisplay(ReadEnvironmentVariable(kDisplayVariable))) return;
    WriteToStderr(BoxShownText(kind, title, text));
    note_ = BoxStillWaitsText(kind, title);
    closed_.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    // The toolchain's C++ library has no threads of its own here.
    if (closed_) thread_.reset(CreateThread(nullptr, 0, NoteWhenLate, this, 0, nullptr));
}

// The note's thread sends no messages, so waiting for it blocks nothing.
BoxWatch::~BoxWatch() {
    if (!thread_) return;
    SetEvent(closed_.get());
    WaitForSingleObject(thread_.get(), INFINITE);
}

DWORD WINAPI BoxWatch::NoteWhenLate(void* self) {
    auto& watch = *static_cast<BoxWatch*>(self);
    if (WaitForSingleObject(watch.closed_.get(), kBoxStillWaitsMs) == WAIT_TIMEOUT) WriteToStderr(watch.note_);
    return 0;
}

}  // namespace kestro
