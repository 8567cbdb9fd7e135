/*
 * Tests the diagnostics that explain why no window fit a request. JudgeTitle grades a title
 * against the wanted title and mode, and JudgeText grades a window's child texts. NearestWindows
 * ranks the candidates that come close, NeedsChildren decides whether a window's children are
 * worth reading, and WindowMissText composes the one-line report. Windows are built in memory by
 * the helpers below, and each request lists title, text, mode and whether hidden text is searched,
 * in that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/WindowTrace.h"

using namespace kestro;

namespace {

// The flag after the text marks the control as shown or hidden; both helpers leave the last field
// at 0.
ChildInfo Shown(const char* className, const char* text) { return {className, text, true, 0}; }
ChildInfo Hidden(const char* className, const char* text) { return {className, text, false, 0}; }

WindowCandidate Window(const char* title, const char* className, std::vector<ChildInfo> children) {
    return {title, className, false, std::move(children)};
}

// Child positions matter: TextVerdicts names its evidence by index into this list, where 1 and 4
// are the hidden controls and 5 has no text.
WindowCandidate TargetWindow() {
    return Window("KS3 Target", "KS3Target",
                  {Shown("Static", "Name:"), Hidden("Static", "Hidden secret text"), Shown("Button", "&OK"),
                   Shown("Edit", "Mixed Case"), Hidden("Static", "HIDDEN ONLY"), Shown("Edit", "")});
}

}  // namespace

TEST(WindowTraceTest, TitleVerdicts) {
    using V = TitleVerdict;
    // otherMode is non-zero only for Mode and ModeCase, and gives the mode that would let the
    // title through. Case means the title matches when case is ignored, and Alike and Far grade
    // titles that fail even then.
    struct Case { const char* title; const char* wanted; int32_t mode; V verdict; int32_t otherMode; };
    const Case cases[] = {
        {"Untitled - Notepad", "Untitled", 1, V::Match, 0},
        {"Untitled - Notepad", "untitled", 1, V::Case, 0},
        {"Untitled - Notepad", "Notepad", 1, V::Mode, 2},
        {"Untitled - Notepad", "notepad", 1, V::ModeCase, 2},
        {"Untitled - Notepad", "Notepad", 2, V::Match, 0},
        {"Untitled - Notepad", "NOTEPAD", 2, V::Case, 0},
        {"Untitled - Notepad", "UNTITLED - NOTEPAD", 3, V::Case, 0},
        {"Untitled - Notepad", "Untitled", 3, V::Mode, 1},  // the strictest mode that lets it through
        {"Untitled - Notepad", "Notepad", 3, V::Mode, 2},
        {"Untitled - Notepad", "untitled", 3, V::ModeCase, 1},
        {"Untitled - Notepad", "Untitled - Notpad", 1, V::Alike, 0},
        {"Untitled - Notepad", "Untitled - Notepad - more", 2, V::Alike, 0},
        {"Untitled - Notepad", "Calculator", 1, V::Far, 0},
        {"Untitled - Notepad", "", 3, V::Mode, 1},
        {"", "", 3, V::Match, 0},
        {"", "Notepad", 1, V::Far, 0},
        {"Untitled - Notepad", "Notepad", 7, V::Mode, 2},  // a mode out of range counts as 1
        {"\xC4rger", "\xE4rger", 3, V::Case, 0},          // case of the code page's letters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " / " + c.wanted + " / mode " + std::to_string(c.mode));
        // The request text is empty, so only the title is judged.
        TitleJudgement judged = JudgeTitle(c.title, {c.wanted, "", c.mode, false});
        EXPECT_EQ(judged.verdict, c.verdict);
        EXPECT_EQ(judged.otherMode, c.otherMode);
    }
}

TEST(WindowTraceTest, TextVerdicts) {
    using V = TextVerdict;
    const WindowCandidate window = TargetWindow();
    // evidence is an index into window.children, or -1 when no child should be reported.
    struct Case { const char* text; bool detectHidden; V verdict; int evidence; };
    const Case cases[] = {
        {"Name", false, V::Found, 0},
        {"secret", false, V::Hidden, 1},
        {"secret", true, V::Found, 1},
        {"SECRET", false, V::HiddenCase, 1},
        {"SECRET", true, V::Case, 1},
        {"mixed case", false, V::Case, 3},
        {"hidden only", false, V::HiddenCase, 4},
        {"&O", false, V::Found, 2},   // texts are searched as stored, ampersands and all
        {"ok", false, V::Case, 2},
        {"Nothing", false, V::Missing, -1},
        {"", false, V::NotAsked, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.detectHidden ? " (hidden too)" : ""));
        TextJudgement judged = JudgeText(window, {"KS3 Target", c.text, 1, c.detectHidden});
        EXPECT_EQ(judged.verdict, c.verdict);
        // Evidence is compared by address, so JudgeText must point into the very window it was
        // given. The window is therefore built once rather than once per case.
        const ChildInfo* expected = c.evidence < 0 ? nullptr : &window.children[static_cast<size_t>(c.evidence)];
        EXPECT_EQ(judged.evidence, expected);
    }
    // "Name" is present and shown, yet the verdict is Hung, so a hung window is reported before
    // its texts are looked at.
    WindowCandidate hung = window;
    hung.hung = true;
    EXPECT_EQ(JudgeText(hung, {"KS3 Target", "Name", 1, false}).verdict, V::Hung);
}

TEST(WindowTraceTest, NearestFirst) {
    const std::vector<WindowCandidate> windows = {
        Window("Report - Editor", "A", {Shown("Static", "Summary")}),
        Window("report - editor", "B", {Shown("Static", "Total")}),
        Window("Old Report - Editor", "C", {Shown("Static", "Total")}),
        Window("Report - Editor", "D", {Hidden("Static", "Total")}),
        Window("Calculator", "E", {Shown("Static", "Total")}),
        Window("Report - Editor", "F", {}),
    };
    // order holds indexes into windows, best candidate first; windows that are not close at all,
    // such as "Calculator" for a report title, are left out.
    struct Case { const char* title; const char* text; int32_t mode; std::vector<size_t> order; };
    const Case cases[] = {
        // Case alone and a hidden text alone come first, in Z-order; then
        // another mode; a matching title with the text missing last.
        {"Report - Editor", "Total", 1, {1, 3, 2, 0, 5}},
        // Without a text every title that comes close counts.
        {"REPORT - EDITOR", "", 3, {0, 1, 3, 5, 2}},
        // An empty title passes every window in mode 1: only the text tells.
        {"", "total", 1, {1, 2, 4, 3}},
        // In mode 3 it passes only untitled windows: the others are a mode away.
        {"", "Total", 3, {1, 2, 4, 3}},
        {"Spreadsheet", "", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " / " + c.text + " / mode " + std::to_string(c.mode));
        std::vector<size_t> order;
        // The limit of 10 exceeds every case here, so nothing is cut off.
        for (const NearWindow& near : NearestWindows(windows, {c.title, c.text, c.mode, false}, 10))
            order.push_back(near.index);
        EXPECT_EQ(order, c.order);
    }
    // With a limit of 3, the five candidates of the first case are cut to three.
    EXPECT_EQ(NearestWindows(windows, {"Report - Editor", "Total", 1, false}, 3).size(), 3u);
}

TEST(WindowTraceTest, ChildrenReadOnlyForCandidates) {
    WindowRequest titleOnly{"Report", "", 1, false};
    // "report" differs from "Report" only in case, so that window is close enough to read its
    // children; "Calculator" is not.
    EXPECT_TRUE(NeedsChildren(titleOnly, JudgeTitle("report", titleOnly)));
    EXPECT_FALSE(NeedsChildren(titleOnly, JudgeTitle("Calculator", titleOnly)));
    WindowRequest textOnly{"", "Total", 1, false};
    // With an empty title every window passes mode 1, so children must be read even for an
    // unrelated title.
    EXPECT_TRUE(NeedsChildren(textOnly, JudgeTitle("Calculator", textOnly)));
}

TEST(WindowTraceTest, Lines) {
    const std::vector<WindowCandidate> windows = {
        Window("Program Manager", "Progman", {}),
        TargetWindow(),
        Window("Untitled - Notepad", "Notepad", {Shown("Edit", std::string(100, 'x').c_str())}),
    };
    // The report lists only shown, non-empty child texts joined by "|". A hidden text appears only
    // when it is the evidence, and a control character in the wanted title is escaped, as "\n"
    // shows.
    struct Case { WindowRequest request; const char* line; };
    const Case cases[] = {
        {{"ks3 target", "", 1, false},
         "no window matches title \"ks3 target\" (mode 1, start of the title); nearest: \"KS3 Target\" "
         "(class \"KS3Target\", text \"Name:|&OK|Mixed Case\"): title differs in case"},
        {{"KS3 Target", "secret", 1, false},
         "no window matches title \"KS3 Target\" (mode 1, start of the title) and text \"secret\"; nearest: "
         "\"KS3 Target\" (class \"KS3Target\", hidden text \"Hidden secret text\"): text is in a hidden control "
         "(hidden text is not searched)"},
        {{"Target", "Nothing", 3, true},
         "no window matches title \"Target\" (mode 3, exact title) and text \"Nothing\" (hidden text too); "
         "nearest: \"KS3 Target\" (class \"KS3Target\", text \"Name:|&OK|Mixed Case\"): title would match in "
         "mode 2, text not found"},
        {{"Notepad", "", 1, false},
         "no window matches title \"Notepad\" (mode 1, start of the title); nearest: \"Untitled - Notepad\" "
         "(class \"Notepad\", text \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"...): title "
         "would match in mode 2"},
        {{"Calculator", "", 2, false},
         "no window matches title \"Calculator\" (mode 2, anywhere in the title); nothing comes close; windows "
         "that exist: \"Program Manager\" (class \"Progman\"), \"KS3 Target\" (class \"KS3Target\"), "
         "\"Untitled - Notepad\" (class \"Notepad\")"},
        {{"Program Manager\n", "", 1, false},
         "no window matches title \"Program Manager\\n\" (mode 1, start of the title); nearest: "
         "\"Program Manager\" (class \"Progman\"): title differs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The expected line is traced, so a failure shows which case broke.
        EXPECT_EQ(WindowMissText(c.request, windows), c.line);
    }
}

// When nothing comes close the titled windows are listed, shown ones first,
// up to ten.
TEST(WindowTraceTest, WindowsThatExist) {
    // The first four entries are Helper (hidden), an untitled IME window, Doc 1 and Doc 2. The
    // untitled one is skipped, and shown windows are listed before the hidden Helper, which is
    // marked as such.
    std::vector<WindowCandidate> windows;
    WindowCandidate hidden = Window("Helper", "Aux", {});
    hidden.visible = false;
    windows.push_back(hidden);
    windows.push_back(Window("", "IME", {}));
    for (int i = 1; i <= 11; ++i) windows.push_back(Window(("Doc " + std::to_string(i)).c_str(), "Doc", {}));
    const WindowRequest request{"Calculator", "", 1, false};
    std::string line = WindowMissText(request, std::span(windows).subspan(0, 4));
    EXPECT_EQ(line, "no window matches title \"Calculator\" (mode 1, start of the title); nothing comes close; "
                    "windows that exist: \"Doc 1\" (class \"Doc\"), \"Doc 2\" (class \"Doc\"), \"Helper\" "
                    "(class \"Aux\", hidden)");
    // Twelve titled windows exist but only ten are listed: Doc 1 to Doc 10, then "and 2 more" for
    // Doc 11 and Helper. Helper comes last because shown windows go first.
    line = WindowMissText(request, windows);
    EXPECT_NE(line.find("\"Doc 10\" (class \"Doc\") and 2 more"), std::string::npos) << line;
    EXPECT_EQ(line.find("Helper"), std::string::npos) << line;
    // A span holding only the untitled window leaves nothing to list.
    EXPECT_EQ(WindowMissText(request, std::span(windows).subspan(1, 1)),
              "no window matches title \"Calculator\" (mode 1, start of the title); nothing comes close; no "
              "window has a title");
}
