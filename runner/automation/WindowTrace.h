// Why no window matched a title and a text: the windows that came nearest,
// each with the reasons it missed, as one line of the trace. The system's
// side only collects what the windows show; the judging is here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

// What a window search asked for.
struct WindowRequest {
    std::string_view title;
    std::string_view text;
    int32_t mode = 1;  // WinTitleMatchMode
    bool detectHiddenText = false;
};

// A child window as the trace sees it. `text` is "" when the child reports
// none (or was not read).
struct ChildInfo {
    std::string className;
    std::string text;
    bool visible = true;
    int32_t id = 0;
};

struct WindowCandidate {
    std::string title;
    std::string className;
    // Its thread did not answer; its children were not read.
    bool hung = false;
    // The descendants in enumeration order; read only for windows whose
    // title comes near.
    std::vector<ChildInfo> children;
    bool visible = true;
};

enum class TitleVerdict {
    Match,
    Case,      // matches when case is ignored
    Mode,      // matches under another title-match mode
    ModeCase,  // matches under another mode when case is ignored
    Alike,     // shares a good part of the wanted title
    Far,
};

struct TitleJudgement {
    TitleVerdict verdict = TitleVerdict::Far;
    int32_t otherMode = 0;  // for Mode and ModeCase: the strictest mode that matches
};

TitleJudgement JudgeTitle(std::string_view title, const WindowRequest& request);

enum class TextVerdict {
    NotAsked,
    Found,
    Hidden,      // only in a hidden child, and hidden text is not searched
    Case,        // found when case is ignored
    HiddenCase,  // both
    Hung,        // the window did not answer
    Missing,
};

struct TextJudgement {
    TextVerdict verdict = TextVerdict::Missing;
    // The child that shows why (Found, Hidden, Case, HiddenCase).
    const ChildInfo* evidence = nullptr;
};

TextJudgement JudgeText(const WindowCandidate& window, const WindowRequest& request);

// Whether the collector should read the children of a window whose title
// was judged so: only those that can be candidates.
bool NeedsChildren(const WindowRequest& request, const TitleJudgement& title);

struct NearWindow {
    size_t index = 0;  // into the candidates
    TitleJudgement title;
    TextJudgement text;
};

// At most `limit` windows, the nearest first; ties keep the Z-order.
std::vector<NearWindow> NearestWindows(std::span<const WindowCandidate> windows, const WindowRequest& request,
                                       size_t limit);

// Candidates shown on one line.
inline constexpr size_t kTraceCandidates = 3;
// When nothing comes close, the windows (or controls) that exist are listed
// instead, up to this many.
inline constexpr size_t kTraceListed = 10;

// The line for a window search that found nothing (without the prefix and
// the line number).
std::string WindowMissText(const WindowRequest& request, std::span<const WindowCandidate> windows);

}  // namespace kestro
