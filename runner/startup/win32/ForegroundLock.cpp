/*
 * Reads the system version to decide whether the foreground-lock time-out setting applies, then
 * saves its value in the guard and sets it to zero. The restore call tests the same flags, so it
 * acts only when the save did.
 */
#include "startup/win32/ForegroundLock.h"

namespace kestro {

void SaveForegroundLock(ForegroundLockGuard& guard) {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);
    bool nt = version.dwPlatformId == VER_PLATFORM_WIN32_NT;
    guard.isNewNt = nt && version.dwMajorVersion > 4;
    // Outside NT only the minor version is tested, and it must be above 9.
    guard.isNew9x = !nt && version.dwMinorVersion > 9;
    if (!guard.isNewNt && !guard.isNew9x) return;
    SystemParametersInfoA(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &guard.savedTimeout, 0);
    SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
}

void RestoreForegroundLock(const ForegroundLockGuard& guard) {
    if (!guard.isNewNt && !guard.isNew9x) return;
    // The set request carries the value itself in the pointer argument, so the saved number is
    // cast to a pointer-sized integer.
    SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                          reinterpret_cast<void*>(static_cast<ULONG_PTR>(guard.savedTimeout)), SPIF_SENDCHANGE);
}

}  // namespace kestro
