// The desktop's foreground-lock time-out is set to 0 for the run so that the
// script may activate windows, and restored at a normal exit.
#pragma once

#include <windows.h>

namespace kestro {

struct ForegroundLockGuard {
    bool isNewNt = false;
    bool isNew9x = false;
    DWORD savedTimeout = 0;
};

void SaveForegroundLock(ForegroundLockGuard& guard);
void RestoreForegroundLock(const ForegroundLockGuard& guard);

}  // namespace kestro
