// Sharing input state with another window's thread for the length of a scope,
// so focus and key state calls act on that window's queue.
#pragma once

#include <windows.h>

namespace kestro {

class ThreadInputAttachment {
public:
    explicit ThreadInputAttachment(HWND window)
        : thread_(GetWindowThreadProcessId(window, nullptr)),
          // Attaching to our own thread fails; there is nothing to undo then.
          attached_(thread_ != 0 && AttachThreadInput(GetCurrentThreadId(), thread_, TRUE) != FALSE) {}
    ~ThreadInputAttachment() {
        if (attached_) AttachThreadInput(GetCurrentThreadId(), thread_, FALSE);
    }
    ThreadInputAttachment(const ThreadInputAttachment&) = delete;
    ThreadInputAttachment& operator=(const ThreadInputAttachment&) = delete;

private:
    DWORD thread_;
    bool attached_;
};

}  // namespace kestro
