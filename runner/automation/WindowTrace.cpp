#include "automation/WindowTrace.h"

#include <algorithm>

#include "automation/TraceText.h"
#include "automation/WindowMatch.h"

namespace kestro {

namespace {

// How much of a text a line shows.
constexpr size_t kWantedChars = 80;
constexpr size_t kShownChars = 60;
// Visible texts are joined up to this many characters before they are cut.
constexpr size_t kJoinedChars = 256;

int32_t ModeInRange(int32_t mode) { return mode == 2 || mode == 3 ? mode : 1; }

// A mode that would let the title through, the strictest first.
int32_t OtherMatchingMode(std::string_view title, std::string_view wanted, int32_t mode) {
    for (int32_t other : {3, 1, 2}) {
        if (other != mode && TitleMatches(title, wanted, other)) return other;
    }
    return 0;
}

std::string_view TitleModeName(int32_t mode) {
    switch (ModeInRange(mode)) {
    case 2: return "anywhere in the title";
    case 3: return "exact title";
    default: return "start of the title";
    }
}

// What the visible children show, one piece after the other.
std::string JoinedVisibleText(std::span<const ChildInfo> children) {
    std::string joined;
    for (const ChildInfo& child : children) {
        if (!child.visible || child.text.empty()) continue;
        if (!joined.empty()) joined += '|';
        joined.append(child.text, 0, kJoinedChars);
        if (joined.size() >= kJoinedChars) break;
    }
    return joined;
}

bool Searched(const ChildInfo& child, const WindowRequest& request) {
    return child.visible || request.detectHiddenText;
}

int TitleCost(TitleVerdict verdict) {
    switch (verdict) {
    case TitleVerdict::Match: return 0;
    case TitleVerdict::Case: return 1;
    case TitleVerdict::Mode: return 2;
    case TitleVerdict::ModeCase: return 3;
    case TitleVerdict::Alike: return 4;
    case TitleVerdict::Far: break;
    }
    return 100;
}

int TextCost(TextVerdict verdict) {
    switch (verdict) {
    case TextVerdict::NotAsked:
    case TextVerdict::Found: return 0;
    case TextVerdict::Hidden:
    case TextVerdict::Case: return 1;
    case TextVerdict::HiddenCase: return 2;
    case TextVerdict::Hung: return 3;
    case TextVerdict::Missing: break;
    }
    return 4;
}

bool TextCameClose(TextVerdict verdict) {
    return verdict == TextVerdict::Found || verdict == TextVerdict::Hidden || verdict == TextVerdict::Case ||
           verdict == TextVerdict::HiddenCase;
}

// Any window passes an empty title in modes 1 and 2, so there only the text
// can make a window near; in mode 3 every titled window is one mode away.
bool IsCandidate(const WindowRequest& request, const NearWindow& near) {
    if (near.title.verdict == TitleVerdict::Far) return false;
    if (request.title.empty()) return TextCameClose(near.text.verdict);
    return true;
}

std::string TitleReason(const TitleJudgement& title) {
    switch (title.verdict) {
    case TitleVerdict::Case: return "title differs in case";
    case TitleVerdict::Mode: return "title would match in mode " + std::to_string(title.otherMode);
    case TitleVerdict::ModeCase:
        return "title would match in mode " + std::to_string(title.otherMode) + " but for case";
    case TitleVerdict::Alike: return "title differs";
    case TitleVerdict::Match:
    case TitleVerdict::Far: break;
    }
    return {};
}

std::string TextReason(const TextJudgement& text) {
    switch (text.verdict) {
    case TextVerdict::Hidden: return "text is in a hidden control (hidden text is not searched)";
    case TextVerdict::Case: return "text differs in case";
    case TextVerdict::HiddenCase: return "text is in a hidden control and differs in case";
    case TextVerdict::Hung: return "not answering, text not read";
    case TextVerdict::Missing: return "text not found";
    case TextVerdict::NotAsked:
    case TextVerdict::Found: break;
    }
    return {};
}

std::string Reasons(const NearWindow& near) {
    std::string title = TitleReason(near.title);
    std::string text = TextReason(near.text);
    if (title.empty() && text.empty()) return "matches now";
    if (title.empty()) return text;
    if (text.empty()) return title;
    return title + ", " + text;
}

// The text a candidate shows: the child that explains the verdict, else
// what its visible children show.
std::string ShownText(const WindowCandidate& window, const TextJudgement& text) {
    if (text.verdict == TextVerdict::Hung) return {};
    if (text.evidence != nullptr && !text.evidence->visible)
        return ", hidden text " + TraceQuote(text.evidence->text, kShownChars);
    if (text.evidence != nullptr) return ", text " + TraceQuote(text.evidence->text, kShownChars);
    std::string joined = JoinedVisibleText(window.children);
    if (joined.empty()) return {};
    return ", text " + TraceQuote(joined, kShownChars);
}

std::string DescribeCandidate(const WindowCandidate& window, const NearWindow& near) {
    std::string out = TraceQuote(window.title, kShownChars);
    out += " (class " + TraceQuote(window.className, kShownChars);
    out += ShownText(window, near.text);
    out += "): " + Reasons(near);
    return out;
}

std::string DescribeRequest(const WindowRequest& request) {
    std::string out = "no window matches title " + TraceQuote(request.title, kWantedChars);
    out += " (mode ";
    out += std::to_string(ModeInRange(request.mode));
    out += ", ";
    out += TitleModeName(request.mode);
    out += ")";
    if (!request.text.empty()) {
        out += " and text " + TraceQuote(request.text, kWantedChars);
        if (request.detectHiddenText) out += " (hidden text too)";
    }
    return out;
}

// The titled windows, shown ones first, each group in Z-order: what a
// script could have meant when nothing came close.
std::string ExistingWindows(std::span<const WindowCandidate> windows) {
    std::vector<const WindowCandidate*> titled;
    for (bool shown : {true, false}) {
        for (const WindowCandidate& window : windows)
            if (!window.title.empty() && window.visible == shown) titled.push_back(&window);
    }
    if (titled.empty()) return "; no window has a title";
    std::string out = "; windows that exist: ";
    for (size_t i = 0; i < titled.size() && i < kTraceListed; ++i) {
        if (i > 0) out += ", ";
        out += TraceQuote(titled[i]->title, kShownChars);
        out += " (class " + TraceQuote(titled[i]->className, kShownChars);
        out += titled[i]->visible ? ")" : ", hidden)";
    }
    if (titled.size() > kTraceListed) out += " and " + std::to_string(titled.size() - kTraceListed) + " more";
    return out;
}

}  // namespace

TitleJudgement JudgeTitle(std::string_view title, const WindowRequest& request) {
    int32_t mode = ModeInRange(request.mode);
    if (TitleMatches(title, request.title, mode)) return {TitleVerdict::Match};
    std::string foldedTitle = FoldCase(title);
    std::string foldedWanted = FoldCase(request.title);
    if (TitleMatches(foldedTitle, foldedWanted, mode)) return {TitleVerdict::Case};
    if (int32_t other = OtherMatchingMode(title, request.title, mode)) return {TitleVerdict::Mode, other};
    if (int32_t other = OtherMatchingMode(foldedTitle, foldedWanted, mode)) return {TitleVerdict::ModeCase, other};
    if (!request.title.empty() && LooksAlike(title, request.title)) return {TitleVerdict::Alike};
    return {TitleVerdict::Far};
}

TextJudgement JudgeText(const WindowCandidate& window, const WindowRequest& request) {
    if (request.text.empty()) return {TextVerdict::NotAsked};
    if (window.hung) return {TextVerdict::Hung};
    std::string foldedWanted = FoldCase(request.text);
    const ChildInfo* hidden = nullptr;
    const ChildInfo* caseOnly = nullptr;
    const ChildInfo* hiddenCase = nullptr;
    for (const ChildInfo& child : window.children) {
        bool searched = Searched(child, request);
        if (TextContains(child.text, request.text)) {
            if (searched) return {TextVerdict::Found, &child};
            if (hidden == nullptr) hidden = &child;
        } else if (TextContains(FoldCase(child.text), foldedWanted)) {
            const ChildInfo*& slot = searched ? caseOnly : hiddenCase;
            if (slot == nullptr) slot = &child;
        }
    }
    if (hidden != nullptr) return {TextVerdict::Hidden, hidden};
    if (caseOnly != nullptr) return {TextVerdict::Case, caseOnly};
    if (hiddenCase != nullptr) return {TextVerdict::HiddenCase, hiddenCase};
    return {TextVerdict::Missing};
}

bool NeedsChildren(const WindowRequest& request, const TitleJudgement& title) {
    if (title.verdict == TitleVerdict::Far) return false;
    return !request.title.empty() || !request.text.empty();
}

std::vector<NearWindow> NearestWindows(std::span<const WindowCandidate> windows, const WindowRequest& request,
                                       size_t limit) {
    std::vector<NearWindow> near;
    for (size_t i = 0; i < windows.size(); ++i) {
        NearWindow candidate{i, JudgeTitle(windows[i].title, request), {}};
        candidate.text = JudgeText(windows[i], request);
        if (IsCandidate(request, candidate)) near.push_back(candidate);
    }
    auto cost = [](const NearWindow& w) { return TitleCost(w.title.verdict) + TextCost(w.text.verdict); };
    std::stable_sort(near.begin(), near.end(),
                     [&](const NearWindow& a, const NearWindow& b) { return cost(a) < cost(b); });
    if (near.size() > limit) near.resize(limit);
    return near;
}

std::string WindowMissText(const WindowRequest& request, std::span<const WindowCandidate> windows) {
    std::string line = DescribeRequest(request);
    std::vector<NearWindow> near = NearestWindows(windows, request, kTraceCandidates);
    if (near.empty()) return line + "; nothing comes close" + ExistingWindows(windows);
    line += "; nearest: ";
    for (size_t i = 0; i < near.size(); ++i) {
        if (i > 0) line += "; ";
        line += DescribeCandidate(windows[near[i].index], near[i]);
    }
    return line;
}

}  // namespace kestro
