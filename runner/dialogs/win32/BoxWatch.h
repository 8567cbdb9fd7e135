// A box that the script shows on a hidden display: written to standard
// error while it is up, with a note when it still waits after 5 s.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "dialogs/BoxEcho.h"
#include "dialogs/win32/DialogHandles.h"

namespace kestro {

// Made before the box is shown and ended once it has returned. Does nothing
// unless the display is hidden.
class BoxWatch {
public:
    BoxWatch(BoxKind kind, std::string_view title, std::string_view text);
    ~BoxWatch();
    BoxWatch(const BoxWatch&) = delete;
    BoxWatch& operator=(const BoxWatch&) = delete;

private:
    static DWORD WINAPI NoteWhenLate(void* self);

    std::string note_;
    UniqueHandle closed_;
    UniqueHandle thread_;
};

}  // namespace kestro
