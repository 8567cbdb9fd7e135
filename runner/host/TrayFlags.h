// What the script and the main window share while a script runs. The
// window's procedure sets `paused`; Break and the "TrayIconHide" option set
// the others. Only the script's thread touches them.
#pragma once

namespace kestro {

struct TrayFlags {
    // Set by a click on the tray icon, cleared by the menu's "Script Paused"
    // item: no lines and no adlib function run; hot keys still do.
    bool paused = false;
    // Whether a click on the tray icon pauses and opens the menu.
    bool trayMenuEnabled = true;
    // Whether the tray icon should be there; the main window's timer shows
    // or removes it to match.
    bool trayIconVisible = true;
};

}  // namespace kestro
