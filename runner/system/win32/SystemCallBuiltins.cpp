#include <windows.h>

#include <cstring>
#include <vector>

#include "core/ErrorReporter.h"
#include "engine/Engine.h"
#include "system/win32/SystemCalls.h"
#include "system/win32/SystemFamilies.h"
#include "system/win32/SystemHandles.h"

namespace kestro {

namespace {

// The system's limit for one variable, its terminating zero included.
constexpr DWORD kEnvironmentBuffer = 32767;
constexpr UINT kBroadcastTimeoutMs = 15000;

int Fail(Engine& engine) {
    engine.SetError(1);
    return 0;
}

// "" when the variable is missing or too long for the buffer.
int EnvGet(Engine& engine, ArgList& args, Variant& result) {
    std::vector<char> value(kEnvironmentBuffer, '\0');
    DWORD length = GetEnvironmentVariableA(args.at(0).AsString().c_str(), value.data(), kEnvironmentBuffer);
    if (length >= kEnvironmentBuffer) length = 0;
    result.SetString(std::string_view(value.data(), length));
    return 0;
}

// Programs started afterwards inherit the variable. The outcome is not
// checked.
int EnvSet(Engine&, ArgList& args, Variant&) {
    SetEnvironmentVariableA(args.at(0).AsString().c_str(), args.at(1).AsString().c_str());
    return 0;
}

// Tells every top-level window that the environment changed; each may take
// up to 15 s to answer.
int EnvUpdate(Engine& engine, ArgList&, Variant&) {
    engine.host.ExpectMessages();
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("Environment"),
                             SMTO_BLOCK, kBroadcastTimeoutMs, &answer))
        engine.SetError(1);
    return 0;
}

// @error 1 (the result left at 1) when the clipboard holds no text.
int ClipGet(Engine& engine, ArgList&, Variant& result) {
    if (!IsClipboardFormatAvailable(CF_TEXT)) return Fail(engine);
    if (!OpenClipboard(MainWindowOf(engine))) return Fail(engine);
    ScopeExit closeClipboard([] { CloseClipboard(); });
    HANDLE data = GetClipboardData(CF_TEXT);
    if (!data) return Fail(engine);
    const char* text = static_cast<const char*>(GlobalLock(data));
    if (!text) return Fail(engine);
    // The text ends at its zero, or at the end of its memory if another
    // program left none.
    result.SetString(std::string_view(text, strnlen(text, GlobalSize(data))));
    GlobalUnlock(data);
    return 0;
}

// False when the memory cannot be had or the clipboard does not take it.
bool PutText(HWND owner, const std::string& text) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!memory) return false;
    char* copy = static_cast<char*>(GlobalLock(memory));
    if (!copy) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(copy, text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    if (!OpenClipboard(owner)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    // Once taken, the memory belongs to the clipboard.
    bool taken = SetClipboardData(CF_TEXT, memory) != nullptr;
    if (!taken) GlobalFree(memory);
    CloseClipboard();
    return taken;
}

int ClipPut(Engine& engine, ArgList& args, Variant& result) {
    if (!PutText(MainWindowOf(engine), args.at(0).AsString())) result.SetInt(0);
    return 0;
}

// The entry is looked up for the call: systems without it change nothing.
int BlockInput(Engine&, ArgList& args, Variant&) {
    using BlockInputFn = BOOL(WINAPI*)(BOOL);
    UniqueLibrary user(LoadLibraryA("user32.dll"));
    auto block = user ? EntryOf<BlockInputFn>(user.get(), "BlockInput") : nullptr;
    if (block) block(args.at(0).AsInt() != 0 ? TRUE : FALSE);
    return 0;
}

// 1 after reporting that the system has no performance counter.
int ReadPerformanceCounter(Engine& engine, double& frequency, double& now) {
    LARGE_INTEGER ticksPerSecond, counter;
    if (!QueryPerformanceFrequency(&ticksPerSecond) || ticksPerSecond.QuadPart == 0 ||
        !QueryPerformanceCounter(&counter))
        return ReportError(engine, Msg::PerformanceCounter, -1);
    frequency = static_cast<double>(ticksPerSecond.QuadPart);
    now = static_cast<double>(counter.QuadPart);
    return 0;
}

int TimerStart(Engine& engine, ArgList&, Variant& result) {
    double frequency = 0, now = 0;
    if (ReadPerformanceCounter(engine, frequency, now)) return 1;
    result.SetNumber(now);
    return 0;
}

// TimerStop(start): milliseconds since the counter read `start`.
int TimerStop(Engine& engine, ArgList& args, Variant& result) {
    double frequency = 0, now = 0;
    if (ReadPerformanceCounter(engine, frequency, now)) return 1;
    result.SetNumber((now - args.at(0).AsNumber()) / frequency * 1000.0);
    return 0;
}

constexpr BuiltinRegistration kSystemCallBuiltins[] = {
    {"EnvGet", EnvGet},
    {"EnvSet", EnvSet},
    {"EnvUpdate", EnvUpdate},
    {"ClipGet", ClipGet},
    {"ClipPut", ClipPut},
    {"BlockInput", BlockInput},
    {"IsAdmin", IsAdmin},
    {"SoundPlay", SoundPlay},
    {"SoundSetWaveVolume", SoundSetWaveVolume},
    {"TimerStart", TimerStart},
    {"TimerStop", TimerStop},
    {"Shutdown", Shutdown},
    {"URLDownloadToFile", URLDownloadToFile},
};

}  // namespace

std::span<const BuiltinRegistration> SystemCallBuiltins() { return kSystemCallBuiltins; }

}  // namespace kestro
