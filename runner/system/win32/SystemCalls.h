// Handlers of the system-call family kept in files of their own.
#pragma once

#include <windows.h>

#include "engine/Engine.h"

namespace kestro {

int SoundPlay(Engine& engine, ArgList& args, Variant& result);
int SoundSetWaveVolume(Engine& engine, ArgList& args, Variant& result);
int URLDownloadToFile(Engine& engine, ArgList& args, Variant& result);
int IsAdmin(Engine& engine, ArgList& args, Variant& result);
int Shutdown(Engine& engine, ArgList& args, Variant& result);

// The script's own main window (the clipboard's owner), or null.
inline HWND MainWindowOf(Engine& engine) { return static_cast<HWND>(engine.host.MainWindowHandle()); }

}  // namespace kestro
