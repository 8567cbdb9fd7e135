// ks3info: shows what the window and control built-ins see of the window
// under the mouse, or lists every window with --list.
//
//   ks3info                the window, always on top, following the mouse
//   ks3info --list [TITLE] the windows (whose title starts with TITLE) and
//                          their controls on standard output, one a line
#include <windows.h>

#include <optional>
#include <string>

#include "startup/CommandLine.h"
#include "win32/InfoList.h"
#include "win32/InfoWindow.h"
#include "win32/StandardOutput.h"

namespace kestro {

namespace {

constexpr char kUsage[] =
    "usage: ks3info                 show the window and control under the mouse\n"
    "       ks3info --list [TITLE]  list the windows (whose title starts with TITLE)\n"
    "                               and their controls, one a line";

void WriteUsageToStderr() {
    std::string text = std::string(kUsage) + "\n";
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    if (err != nullptr && err != INVALID_HANDLE_VALUE)
        WriteFile(err, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

int Run(HINSTANCE instance) {
    ArgumentVector args;
    SplitCommandLine(GetCommandLineA(), args);
    // The first item is the program's own name.
    if (args.count() <= 1) return RunInfoWindow(instance);
    const std::string& command = args.items[1];
    if ((command == "--help" || command == "/?") && args.count() == 2) {
        StandardOutput().WriteLine(kUsage);
        return 0;
    }
    if (command != "--list" || args.count() > 3) {
        WriteUsageToStderr();
        return 2;
    }
    std::optional<std::string> title;
    if (args.count() == 3) title = args.items[2];
    return ListWindows(title);
}

}  // namespace

}  // namespace kestro

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return kestro::Run(instance); }
