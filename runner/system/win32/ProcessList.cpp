#include "system/win32/ProcessList.h"

#include <tlhelp32.h>

#include "system/ProcessRules.h"
#include "system/win32/SystemHandles.h"

namespace kestro {

namespace {

using CreateSnapshotFn = HANDLE(WINAPI*)(DWORD, DWORD);
using ProcessWalkFn = BOOL(WINAPI*)(HANDLE, PROCESSENTRY32*);
using EnumProcessesFn = BOOL(WINAPI*)(DWORD*, DWORD, DWORD*);
using EnumProcessModulesFn = BOOL(WINAPI*)(HANDLE, HMODULE*, DWORD, DWORD*);
using GetModuleBaseNameFn = DWORD(WINAPI*)(HANDLE, HMODULE, char*, DWORD);

// psapi hands out at most this many process numbers in one call.
constexpr DWORD kMaxProcesses = 512;

// NT 4 has no tool-help entries in its kernel.
bool NeedsPsapi(const OsVersion& os) { return os.isNT && os.osMajor <= 4; }

// Every entry is compared, the first one too: under some systems it is an
// ordinary process rather than the idle process.
ProcessLookup FindWithToolHelp(std::string_view name, DWORD& processId) {
    HMODULE kernel = GetModuleHandleA("KERNEL32.DLL");
    auto createSnapshot = EntryOf<CreateSnapshotFn>(kernel, "CreateToolhelp32Snapshot");
    auto first = EntryOf<ProcessWalkFn>(kernel, "Process32First");
    auto next = EntryOf<ProcessWalkFn>(kernel, "Process32Next");
    if (!createSnapshot || !first || !next) return ProcessLookup::ListFailed;
    UniqueSnapshot snapshot(createSnapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return ProcessLookup::ListFailed;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = first(snapshot.get(), &entry); more; more = next(snapshot.get(), &entry)) {
        if (IsProcessNamed(entry.szExeFile, name)) {
            processId = entry.th32ProcessID;
            return ProcessLookup::Found;
        }
    }
    return ProcessLookup::NotFound;
}

// Processes that cannot be opened or named are passed over. Reading the
// name needs no more rights than these.
bool ReadBaseName(DWORD id, GetModuleBaseNameFn baseName, EnumProcessModulesFn modules, char* name, DWORD size) {
    UniqueKernelHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id));
    if (!process) return false;
    HMODULE firstModule = nullptr;
    DWORD needed = 0;
    if (!modules(process.get(), &firstModule, sizeof firstModule, &needed)) return false;
    return baseName(process.get(), firstModule, name, size) != 0;
}

ProcessLookup FindWithPsapi(std::string_view name, DWORD& processId) {
    UniqueLibrary psapi(LoadLibraryA("psapi.dll"));
    if (!psapi) return ProcessLookup::ListFailed;
    auto enumProcesses = EntryOf<EnumProcessesFn>(psapi.get(), "EnumProcesses");
    auto enumModules = EntryOf<EnumProcessModulesFn>(psapi.get(), "EnumProcessModules");
    auto baseName = EntryOf<GetModuleBaseNameFn>(psapi.get(), "GetModuleBaseNameA");
    if (!enumProcesses || !enumModules || !baseName) return ProcessLookup::ListFailed;
    DWORD ids[kMaxProcesses];
    DWORD bytes = 0;
    if (!enumProcesses(ids, sizeof ids, &bytes)) return ProcessLookup::ListFailed;
    for (DWORD i = 0; i < bytes / sizeof ids[0]; ++i) {
        char own[MAX_PATH] = "";
        if (!ReadBaseName(ids[i], baseName, enumModules, own, sizeof own)) continue;
        if (IsProcessNamed(own, name)) {
            processId = ids[i];
            return ProcessLookup::Found;
        }
    }
    return ProcessLookup::NotFound;
}

}  // namespace

ProcessLookup FindProcess(const OsVersion& os, std::string_view name, DWORD& processId) {
    return NeedsPsapi(os) ? FindWithPsapi(name, processId) : FindWithToolHelp(name, processId);
}

}  // namespace kestro
