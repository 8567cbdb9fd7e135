#include "automation/win32/SearchTrace.h"

#include <string>
#include <vector>

#include "automation/ControlTrace.h"
#include "automation/TraceText.h"
#include "automation/WindowTrace.h"
#include "automation/win32/WindowSearch.h"
#include "automation/win32/WindowText.h"
#include "core/Environment.h"
#include "engine/Engine.h"

namespace kestro {

namespace {

constexpr int kClassNameLimit = 257;

std::string ClassNameOf(HWND window) {
    char name[kClassNameLimit];
    int length = GetClassNameA(window, name, kClassNameLimit);
    return std::string(name, length > 0 ? static_cast<size_t>(length) : 0);
}

// One line, written whole: standard error of a program without a console
// is whatever handle its starter gave it, or none.
void WriteTraceLine(std::string line) {
    line += '\n';
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    if (err != nullptr && err != INVALID_HANDLE_VALUE)
        WriteFile(err, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

void WriteForLine(Engine& engine, std::string_view text) {
    std::string line(kTracePrefix);
    line += "line " + std::to_string(engine.lines.LineNumber(engine.frame.currentLine)) + ": ";
    line += text;
    WriteTraceLine(std::move(line));
}

struct ChildCollector {
    std::vector<ChildInfo>* children;
    std::vector<char>* buffer;
    bool readTexts;
};

// A password field's text is never read: the trace must not write it out.
BOOL CALLBACK CollectChild(HWND child, LPARAM param) {
    auto& collector = *reinterpret_cast<ChildCollector*>(param);
    ChildInfo info;
    info.className = ClassNameOf(child);
    if (collector.readTexts && !IsPasswordField(child, info.className))
        info.text = std::string(ReadControlText(child, *collector.buffer));
    info.visible = IsWindowVisible(child) != FALSE;
    info.id = GetDlgCtrlID(child);
    collector.children->push_back(std::move(info));
    return TRUE;
}

// The descendants of `window` in enumeration order. The texts of a window
// that does not answer are not asked for: each would wait 5 s.
void ReadChildren(HWND window, std::vector<ChildInfo>& children, std::vector<char>& buffer, bool readTexts) {
    ChildCollector collector{&children, &buffer, readTexts};
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&collector));
}

struct WindowCollector {
    WindowRequest request;
    std::vector<WindowCandidate> windows;
    std::vector<char> buffer;
};

// Only windows whose title comes near have their children read; the others
// are kept by title and class, for the list of windows that exist.
BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
    auto& collector = *reinterpret_cast<WindowCollector*>(param);
    WindowCandidate candidate;
    candidate.title = std::string(ReadTitle(window, collector.buffer));
    candidate.className = ClassNameOf(window);
    candidate.visible = IsWindowVisible(window) != FALSE;
    if (NeedsChildren(collector.request, JudgeTitle(candidate.title, collector.request))) {
        candidate.hung = IsWindowHung(window);
        if (!candidate.hung) ReadChildren(window, candidate.children, collector.buffer, true);
    }
    collector.windows.push_back(std::move(candidate));
    return TRUE;
}

}  // namespace

bool TracingWindows(Engine& engine) { return engine.Family<SearchTraceSetting>().windows; }

void StartSearchTrace(Engine& engine) {
    TraceTopics topics = ParseTraceTopics(ReadEnvironmentVariable(kTraceVariable));
    engine.Family<SearchTraceSetting>().windows = topics.windows;
    std::string unknown = UnknownTopicsLine(topics);
    if (!unknown.empty()) WriteTraceLine(std::move(unknown));
}

void TraceWindowMiss(Engine& engine, const WindowSearch& search, std::string_view lead) {
    if (!TracingWindows(engine)) return;
    SearchOptions options = SearchOptionsOf(engine);
    WindowCollector collector{{search.searchTitle, search.searchText, options.titleMatchMode,
                               options.detectHiddenText},
                              {},
                              {}};
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&collector));
    WriteForLine(engine, std::string(lead) + WindowMissText(collector.request, collector.windows));
}

void TraceControlMiss(Engine& engine, HWND window, std::string_view identifier) {
    if (!TracingWindows(engine)) return;
    std::vector<char> buffer;
    std::string title(ReadTitle(window, buffer));
    std::vector<ChildInfo> controls;
    bool answers = !IsWindowHung(window);
    ReadChildren(window, controls, buffer, answers);
    WriteForLine(engine, ControlMissText(identifier, {title, ClassNameOf(window), answers}, controls));
}

}  // namespace kestro
