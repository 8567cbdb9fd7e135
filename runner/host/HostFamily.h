// The built-ins of the main window, its tray icon, hot keys and the adlib
// function: what they ask of the system, what they keep for the run, and
// their place in the execution loop.
#pragma once

#include <cstdint>
#include <string_view>

#include "automation/KeyNames.h"
#include "engine/FamilyState.h"
#include "host/Adlib.h"
#include "host/HotKeys.h"

namespace kestro {

class Engine;

// System-wide hot keys of the main window (modifier bits Alt 1, Ctrl 2,
// Shift 4, Win 8).
class HotKeyHost {
public:
    virtual ~HotKeyHost() = default;
    // False when the system refuses, e.g. because another program holds the
    // combination.
    virtual bool RegisterHotKey(int32_t id, uint32_t modifiers, uint8_t vk) = 0;
    virtual void UnregisterHotKey(int32_t id) = 0;
    // The keyboard layout's key for a character.
    virtual CharToKey KeyLayout() = 0;
};

class TrayHost {
public:
    virtual ~TrayHost() = default;
    // A balloon over the tray icon (title and text already cut to what the
    // shell holds); the shell ignores it while the icon is hidden.
    virtual void ShowTrayBalloon(std::string_view title, std::string_view text, uint32_t timeoutMs,
                                 uint32_t infoFlags) = 0;
};

struct HostFamily final : FamilyState {
    ~HostFamily() override;

    HotKeyHost* hotKeyHost = nullptr;
    TrayHost* trayHost = nullptr;
    HotKeySlots hotKeys;
    AdlibState adlib;
};

// Registers the family's built-ins and lets the execution loop run queued
// hot keys and hold still while the tray has paused the script.
void InstallHostFamily(Engine& engine, HotKeyHost& hotKeyHost, TrayHost& trayHost);

// The adlib hook, installed while an adlib function is enabled: runs it when
// it is due and the script is not paused.
void RunDueAdlib(Engine& engine);

}  // namespace kestro
