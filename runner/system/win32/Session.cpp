#include <windows.h>

#include "engine/Engine.h"
#include "system/win32/SystemCalls.h"
#include "system/win32/SystemHandles.h"

namespace kestro {

namespace {

struct ServiceHandleTraits {
    using Handle = SC_HANDLE;
    static Handle Invalid() { return nullptr; }
    static void Release(Handle handle) { CloseServiceHandle(handle); }
};
using ServiceHandle = UniqueHandle<ServiceHandleTraits>;

// Only an administrator may lock the service database; one that finds it
// locked by someone else had the right to try.
bool MayLockServiceDatabase() {
    ServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_LOCK));
    if (!manager) return false;
    SC_LOCK lock = LockServiceDatabase(manager.get());
    if (lock) {
        UnlockServiceDatabase(lock);
        return true;
    }
    return GetLastError() == ERROR_SERVICE_DATABASE_LOCKED;
}

// False when the process may not end the session.
bool EnableShutdownPrivilege() {
    HANDLE rawToken = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &rawToken)) return false;
    UniqueKernelHandle token(rawToken);
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (!LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid)) return false;
    // The call succeeds also when the privilege was not granted; only the
    // last error tells.
    AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
    return GetLastError() == ERROR_SUCCESS;
}

struct CloseRequest {
    HWND spared;
};

// A window that does not answer the close request within half a second has
// its process ended; never this program's own.
BOOL CALLBACK CloseOrEnd(HWND window, LPARAM context) {
    const CloseRequest& request = *reinterpret_cast<const CloseRequest*>(context);
    if (window == request.spared) return TRUE;
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutA(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 500, &answer)) return TRUE;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == 0 || processId == GetCurrentProcessId()) return TRUE;
    UniqueKernelHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, processId));
    if (process) TerminateProcess(process.get(), 0);
    return TRUE;
}

}  // namespace

int IsAdmin(Engine& engine, ArgList&, Variant& result) {
    if (engine.osVersion.isNT) result.SetInt(MayLockServiceDatabase() ? 1 : 0);
    return 0;
}

// Shutdown(flags): the flags of the system's end-of-session call. Systems
// of the 9x family know no forced end: every other window is closed here
// first.
int Shutdown(Engine& engine, ArgList& args, Variant& result) {
    UINT flags = static_cast<UINT>(args.at(0).AsInt());
    if (engine.osVersion.isNT) {
        if (!EnableShutdownPrivilege()) {
            result.SetInt(0);
            return 0;
        }
    } else if (flags & EWX_FORCE) {
        engine.host.ExpectMessages();
        CloseRequest request{MainWindowOf(engine)};
        EnumWindows(CloseOrEnd, reinterpret_cast<LPARAM>(&request));
        flags &= ~static_cast<UINT>(EWX_FORCE);
    }
    result.SetInt(ExitWindowsEx(flags, 0) ? 1 : 0);
    return 0;
}

}  // namespace kestro
