// A host without windows for native tests: records every box it is asked to show.
#pragma once

#include <string>
#include <vector>

#include "core/Messages.h"
#include "host/Host.h"

namespace kestro::test {

class HeadlessHost final : public Host {
public:
    struct Box {
        std::string title;
        std::string text;
    };

    std::string LoadMessage(int number) override { return std::string(MessageText(number)); }
    void ShowErrorBox(std::string_view title, std::string_view text) override {
        boxes.push_back(Box{std::string(title), std::string(text)});
    }
    uint32_t Milliseconds() override { return clock; }
    void Sleep(uint32_t ms) override { clock += ms; }
    std::string ProgramPath() override { return programPath; }

    // The window closes as soon as it is asked to: the next pump sees quit.
    void OpenMainWindow() override { ++windowsOpened; }
    bool PumpMessages() override {
        ++pumps;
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

    std::vector<Box> boxes;
    int windowsOpened = 0;
    int pumps = 0;
    int closesPosted = 0;
    int quitWaits = 0;
    bool closeRequested = false;
    uint32_t clock = 0;
    std::string programPath = "C:\\test\\Kestro3Run.exe";
};

}  // namespace kestro::test
