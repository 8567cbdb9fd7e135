// Standard output of a program without a console of its own: the handle its
// starter gave it (a pipe or a file), else the console of the command line
// it was started from, where the system can lend it.
#pragma once

#include <windows.h>

#include <string_view>

namespace kestro {

class StandardOutput {
public:
    StandardOutput();
    ~StandardOutput();
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    // The text and a line feed.
    void WriteLine(std::string_view text);

private:
    HANDLE handle_ = nullptr;
    // The console's output, opened here and closed with it.
    HANDLE console_ = INVALID_HANDLE_VALUE;
};

}  // namespace kestro
