// Process entry of Kestro3Run.
#include <windows.h>

#include <new>

#include "automation/win32/ControlBuiltins.h"
#include "automation/win32/ControlSend.h"
#include "automation/win32/KeyBuiltins.h"
#include "automation/win32/MouseBuiltins.h"
#include "automation/win32/SearchTrace.h"
#include "automation/win32/WindowBuiltins.h"
#include "core/Messages.h"
#include "dialogs/DialogBuiltins.h"
#include "engine/Engine.h"
#include "host/win32/Win32Host.h"
#include "startup/CommandLine.h"
#include "startup/Families.h"
#include "startup/Startup.h"
#include "startup/win32/ForegroundLock.h"
#include "system/win32/DriveBuiltins.h"
#include "system/win32/FileDialogBuiltins.h"
#include "system/win32/FileInfoBuiltins.h"
#include "system/win32/FileOperationBuiltins.h"
#include "system/win32/IniBuiltins.h"
#include "system/win32/RegistryBuiltins.h"
#include "system/win32/ShortcutBuiltins.h"
#include "system/win32/SystemFamilies.h"

namespace {

// The families of built-ins that need the Win32 layer, beside the portable
// ones.
constexpr kestro::BuiltinFamily kWin32Families[] = {
    kestro::WindowBuiltins,     kestro::ControlBuiltins,       kestro::ControlSendBuiltins,
    kestro::KeyBuiltins,        kestro::MouseBuiltins,         kestro::DialogBuiltins,
    kestro::FileInfoBuiltins,   kestro::FileOperationBuiltins, kestro::ShortcutBuiltins,
    kestro::FileDialogBuiltins, kestro::DriveBuiltins,         kestro::RegistryBuiltins,
    kestro::IniBuiltins,        kestro::ProcessBuiltins,       kestro::SystemCallBuiltins,
};

// Every allocation of the program goes through operator new, so this one
// handler covers them all; no allocation ever returns empty.
void OutOfMemory() {
    std::string title(kestro::kOutOfMemoryTitle), text(kestro::kOutOfMemoryText);
    if (kestro::ErrorsToStderr())
        kestro::WriteBoxToStderr(title, text);
    else
        MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_ICONERROR | MB_SYSTEMMODAL);
    // ExitProcess ends the process here; a new handler that returned would make operator new call
    // it again and retry the allocation.
    ExitProcess(1);
}

// Saves the current directory on construction and puts it back on destruction, so a script that
// changes directory leaves the process where it started.
class CurrentDirectoryGuard {
public:
    CurrentDirectoryGuard() { length_ = GetCurrentDirectoryA(sizeof saved_, saved_); }
    ~CurrentDirectoryGuard() {
        // GetCurrentDirectoryA returns 0 on failure and the size it needs when the buffer is too
        // small, so only a length that fitted is restored.
        if (length_ > 0 && length_ < sizeof saved_) SetCurrentDirectoryA(saved_);
    }

private:
    char saved_[MAX_PATH + 1] = {};
    DWORD length_ = 0;
};

}  // namespace

// The order matters: the new handler comes first so every later allocation is covered, and the
// foreground lock is saved before the script runs and restored after the directory guard is gone.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    std::set_new_handler(OutOfMemory);

    kestro::ForegroundLockGuard foregroundLock;
    kestro::SaveForegroundLock(foregroundLock);

    kestro::ArgumentVector args;
    // A null command line is split as an empty one.
    kestro::SplitCommandLine(commandLine ? commandLine : "", args);

    kestro::Win32Host host(instance);
    kestro::ScriptLineStore lines;
    // The line store is declared before the engine, so it is destroyed after the engine that uses
    // it.
    kestro::Engine engine(host, host, lines);
    kestro::InstallPortableFamilies(engine, host, host);
    // Each family function returns its registrations, and the Win32 families are added after the
    // portable ones.
    for (kestro::BuiltinFamily family : kWin32Families) engine.RegisterBuiltins(family());
    kestro::StartSearchTrace(engine);
    kestro::LaunchOptions options;
    {
        // The guard's scope covers only RunProgram, so the directory is back before the foreground
        // lock is restored.
        CurrentDirectoryGuard directory;
        kestro::RunProgram(engine, args, options);
    }
    kestro::RestoreForegroundLock(foregroundLock);
    // The exit code that RunProgram left in the engine becomes the process's exit code.
    return engine.exitCode;
}
