// The splash window and the progress window: at most one of each, disabled
// pop-ups owned by the main window and of its class, which never take the
// focus. The main window's procedure gives them the default handling; they
// paint while the script's loop pumps messages.
#pragma once

#include <windows.h>
// After windows.h, which they need.
#include <ocidl.h>

#include "dialogs/ProgressLayout.h"
#include "dialogs/SplashLayout.h"
#include "dialogs/win32/DialogHandles.h"
#include "engine/FamilyState.h"

namespace kestro {

class PopupWindows final : public FamilyState {
public:
    // Each Show replaces the window of its kind. A null owner (the main
    // window could not be made) makes no window at all.
    void CloseSplash();
    // False when the picture cannot be loaded; no splash is left then.
    bool ShowSplashImage(HWND owner, const SplashRequest& request);
    void ShowSplashText(HWND owner, const SplashRequest& request);

    void CloseProgress();
    void ShowProgress(HWND owner, const ProgressRequest& request);
    // Nothing without a progress window.
    void UpdateProgress(const ProgressUpdate& update);

private:
    // Members go in reverse order: the window before what it shows.
    struct Splash {
        ComRef<IPicture> picture;
        UniqueFont font;
        UniqueWindow window;
    };
    struct Progress {
        UniqueFont mainFont;
        UniqueWindow window;
        // Children of the window, destroyed with it.
        HWND mainText = nullptr;
        HWND bar = nullptr;
        HWND subText = nullptr;
    };

    Splash splash_;
    Progress progress_;
};

}  // namespace kestro
