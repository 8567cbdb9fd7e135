// A host without windows for native tests: records every box it is asked to show.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/Messages.h"
#include "engine/Host.h"
#include "engine/SystemQueries.h"
#include "host/HostFamily.h"

namespace kestro::test {

class HeadlessHost final : public Host, public SystemQueries, public HotKeyHost, public TrayHost {
public:
    struct Box {
        std::string title;
        std::string text;
    };
    struct Balloon {
        std::string title;
        std::string text;
        uint32_t timeoutMs;
        uint32_t infoFlags;
    };

    std::string LoadMessage(int number) override { return std::string(MessageText(number)); }
    void ShowErrorBox(std::string_view title, std::string_view text) override {
        boxes.push_back(Box{std::string(title), std::string(text)});
    }
    uint32_t Milliseconds() override { return clock; }
    void Sleep(uint32_t ms) override { clock += ms; }
    std::string ProgramPath() override { return programPath; }

    // The window closes as soon as it is asked to: the next pump sees quit.
    void OpenMainWindow(std::string_view scriptName) override { ++windowsOpened; }
    std::string MainWindowTitle() override { return windowTitle; }
    void SetMainWindowTitle(std::string_view title) override { windowTitle = title; }
    void ShowTrayBalloon(std::string_view title, std::string_view text, uint32_t timeoutMs,
                         uint32_t infoFlags) override {
        balloons.push_back(Balloon{std::string(title), std::string(text), timeoutMs, infoFlags});
    }
    bool PumpMessages() override {
        ++pumps;
        // What arrives from outside (a pressed hot key) comes with a pump.
        if (onPump) onPump();
        if (!closeRequested) return false;
        closeRequested = false;
        return true;
    }
    void PostCloseToMainWindow() override {
        ++closesPosted;
        closeRequested = true;
    }
    void WaitForQuit() override {
        closeRequested = false;
        ++quitWaits;
    }

    // Without a Windows system the version, registry and version-block
    // answers are what the test sets (empty by default); names and the
    // working directory come from this machine.
    OsVersionInfo QueryOsVersion() override { return osVersion; }
    LocalTime ReadLocalTime() override { return localTime; }
    std::string ReadRegistryText(RegistryRoot root, std::string_view key, std::string_view valueName) override {
        auto found = registry.find({root, std::string(key), std::string(valueName)});
        return found == registry.end() ? "" : found->second;
    }
    std::string QuerySystemText(SystemText what) override {
        char buffer[4096];
        switch (what) {
        case SystemText::ComputerName: return gethostname(buffer, sizeof buffer) == 0 ? buffer : "";
        case SystemText::UserName: return std::getenv("USER") ? std::getenv("USER") : "";
        case SystemText::WorkingDirectory: return getcwd(buffer, sizeof buffer) ? buffer : "";
        default: return "";
        }
    }
    std::string FullPathOf(std::string_view path) override { return std::string(path); }
    bool ProgramFileVersion(uint32_t& versionMS, uint32_t& versionLS) override {
        if (!hasFileVersion) return false;
        versionMS = fileVersionMS;
        versionLS = fileVersionLS;
        return true;
    }
    std::vector<std::string> LocalAddresses() override { return addresses; }
    void DesktopEdges(int32_t& right, int32_t& bottom) override {
        right = desktopRight;
        bottom = desktopBottom;
    }

    // Hot keys: the ids registered now; `refusedKeys` are held by "another
    // program". The layout is a US one for letters and digits.
    bool RegisterHotKey(int32_t id, uint32_t modifiers, uint8_t vk) override {
        if (refusedKeys.count(vk * 65536 + static_cast<int32_t>(modifiers))) return false;
        registeredHotKeys[id] = vk * 65536 + static_cast<int32_t>(modifiers);
        ++hotKeyRegistrations;
        return true;
    }
    void UnregisterHotKey(int32_t id) override { registeredHotKeys.erase(id); }
    CharToKey KeyLayout() override {
        return [](char c) -> int16_t {
            if (c >= 'a' && c <= 'z') return static_cast<int16_t>(c - 'a' + 0x41);
            if (c >= 'A' && c <= 'Z') return static_cast<int16_t>(0x100 | (c - 'A' + 0x41));
            if (c >= '0' && c <= '9') return static_cast<int16_t>(c);
            return -1;
        };
    }

    std::map<int32_t, int32_t> registeredHotKeys;  // id -> key code
    std::set<int32_t> refusedKeys;                  // key codes
    int hotKeyRegistrations = 0;
    std::function<void()> onPump;
    std::vector<Box> boxes;
    int windowsOpened = 0;
    std::string windowTitle = "Kestro v3";
    std::vector<Balloon> balloons;
    int pumps = 0;
    int closesPosted = 0;
    int quitWaits = 0;
    bool closeRequested = false;
    uint32_t clock = 0;
    std::string programPath = "C:\\test\\Kestro3Run.exe";
    OsVersionInfo osVersion;
    LocalTime localTime;
    std::map<std::tuple<RegistryRoot, std::string, std::string>, std::string> registry;
    bool hasFileVersion = false;
    uint32_t fileVersionMS = 0;
    uint32_t fileVersionLS = 0;
    std::vector<std::string> addresses;
    int32_t desktopRight = 0;
    int32_t desktopBottom = 0;
};

}  // namespace kestro::test
