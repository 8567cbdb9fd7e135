#include "win32/InfoList.h"

#include <windows.h>

#include <vector>

#include "InfoText.h"
#include "automation/WindowMatch.h"
#include "automation/win32/WindowText.h"
#include "win32/FactsReader.h"
#include "win32/StandardOutput.h"

namespace kestro {

namespace {

BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

}  // namespace

int ListWindows(const std::optional<std::string>& title) {
    std::vector<HWND> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    StandardOutput out;
    ProcessNames processes;
    std::vector<char> buffer;
    bool listed = false;
    for (HWND window : windows) {
        if (title && !TitleMatches(ReadTitle(window, buffer), *title, static_cast<int32_t>(TitleMatchMode::Start)))
            continue;
        WindowFacts facts = ReadWindowFacts(window, processes);
        out.WriteLine(ListWindowLine(facts));
        for (const Control& control : ReadControls(window, facts.answers))
            out.WriteLine(ListControlLine(facts, control.facts));
        listed = true;
    }
    return title && !listed ? 1 : 0;
}

}  // namespace kestro
