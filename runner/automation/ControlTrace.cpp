/*
 * Explains why an identifier found no control. The window's descendants are surveyed once,
 * recording for each one the identifier that actually reaches it and its rank within its own
 * class. Every control is then judged against the identifier asked for, from the strongest
 * likeness down to the weakest. The judged controls are ordered by cost, cut to a limit and
 * written out with a reason each; when none comes close, the controls themselves are listed
 * instead.
 */
#include "automation/ControlTrace.h"

#include <algorithm>
#include <optional>

#include "automation/ControlIdentifier.h"
#include "automation/TraceText.h"

namespace kestro {

namespace {

// Lengths passed to TraceQuote: 80 for the identifier and window asked about, 40 for each
// control's identifier, class and text.
constexpr size_t kWantedChars = 80;
constexpr size_t kShownChars = 40;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsDigit);
}

// Up to nine digits, so the value fits; more name no instance there is.
std::optional<uint32_t> NumberOf(std::string_view digits) {
    // Nine digits reach at most 999,999,999, within uint32_t; more gives nullopt, and the
    // judgements that need a number then pass over it.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    uint32_t n = 0;
    for (char c : digits) n = n * 10 + static_cast<uint32_t>(c - '0');
    return n;
}

// A caption as the user reads it: "&OK" shows as "OK", "&&" as "&".
std::string WithoutMnemonics(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An "&" is dropped and the character after it is kept, so "&&" leaves one "&"; a lone "&"
        // at the very end is kept.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// The longest class name among the controls that starts the identifier and
// leaves only digits after it.
std::optional<std::string_view> LongestClassPrefix(std::string_view identifier,
                                                   std::span<const ChildInfo> controls, bool ignoreCase) {
    std::optional<std::string_view> best;
    std::string folded = FoldCase(identifier);
    for (const ChildInfo& control : controls) {
        std::string_view name = control.className;
        if (name.empty() || name.size() > identifier.size()) continue;
        // A name no longer than the best so far is skipped, so among equal lengths the earliest
        // control wins.
        if (best && best->size() >= name.size()) continue;
        bool starts = ignoreCase ? folded.starts_with(FoldCase(name)) : identifier.starts_with(name);
        // With classes ComboBox and ComboBoxEx32, "ComboBoxEx321" rejects ComboBox (the rest,
        // "Ex321", is not all digits) and takes ComboBoxEx32. An empty rest counts as all digits,
        // so an identifier equal to a class name gives that class with no number.
        if (starts && AllDigits(identifier.substr(name.size()))) best = name;
    }
    return best;
}

// What the judging of each control needs to know of all of them.
struct Survey {
    std::span<const ChildInfo> controls;
    std::string_view identifier;
    IdentifierParts parts;
    std::optional<uint32_t> number;
    std::vector<std::string> finders;     // IdentifierThatFinds of each
    std::vector<uint32_t> instanceOfClass;  // 1-based among controls of exactly its class

    uint32_t CountOfClass(std::string_view className) const {
        uint32_t count = 0;
        for (const ChildInfo& control : controls) count += control.className == className ? 1 : 0;
        return count;
    }
};

Survey MakeSurvey(std::string_view identifier, std::span<const ChildInfo> controls) {
    Survey survey{controls, identifier, SplitIdentifier(identifier, controls), std::nullopt, {}, {}};
    survey.number = NumberOf(survey.parts.digits);
    // finders and instanceOfClass run parallel to controls; with classes Button, Edit, Button the
    // ranks are 1, 1, 2.
    for (size_t i = 0; i < controls.size(); ++i) {
        survey.finders.push_back(IdentifierThatFinds(controls, i));
        uint32_t same = 0;
        for (size_t j = 0; j <= i; ++j) same += controls[j].className == controls[i].className ? 1 : 0;
        survey.instanceOfClass.push_back(same);
    }
    return survey;
}

bool IsLastOfClass(const Survey& survey, size_t i) {
    // The rank equals the total of its class only for the last control of that class.
    return survey.instanceOfClass[i] == survey.CountOfClass(survey.controls[i].className);
}

// The verdicts that name this very control; the identifier asked for
// its class.
std::optional<ControlVerdict> JudgeByClass(const Survey& survey, size_t i) {
    const std::string& className = survey.controls[i].className;
    const std::string& finder = survey.finders[i];
    uint32_t instance = survey.instanceOfClass[i];
    // Applies only when the class read from the identifier equals this control's class in case
    // too. No digits or a zero point at the first of the class, and digits beyond nine yield no
    // verdict.
    if (survey.parts.className != className) return std::nullopt;
    const std::string& digits = survey.parts.digits;
    if (digits.empty()) return instance == 1 ? std::optional(ControlVerdict::NoNumber) : std::nullopt;
    if (!survey.number) return std::nullopt;
    uint32_t n = *survey.number;
    if (n == 0) return instance == 1 ? std::optional(ControlVerdict::ZeroInstance) : std::nullopt;
    // "Edit02" for the Edit whose finder is "Edit2" gives LeadingZeros.
    if (digits[0] == '0' && finder == className + std::to_string(n)) return ControlVerdict::LeadingZeros;
    // The matching identifier was already ruled out, so a number equal to the rank means the
    // counter was pulled elsewhere by other prefix classes.
    if (n == instance) return ControlVerdict::CountedWithOthers;
    return std::nullopt;
}

std::optional<ControlVerdict> JudgeControl(const Survey& survey, size_t i) {
    const ChildInfo& control = survey.controls[i];
    if (control.className.empty()) return std::nullopt;
    const std::string& finder = survey.finders[i];
    // The first check that holds is returned, so each control gets at most one verdict. The empty
    // test keeps an unreachable control from matching an empty identifier.
    if (!finder.empty() && finder == survey.identifier) return ControlVerdict::MatchesNow;
    if (!finder.empty() && FoldCase(finder) == FoldCase(survey.identifier)) return ControlVerdict::Case;
    if (std::optional<ControlVerdict> verdict = JudgeByClass(survey, i)) return verdict;
    std::string caption = WithoutMnemonics(control.text);
    if (!caption.empty() && FoldCase(caption) == FoldCase(survey.identifier)) return ControlVerdict::ItsText;
    // The class part is empty only when the identifier is all digits, so "1001" can name the
    // control whose id is 1001.
    if (survey.parts.className.empty() && std::to_string(control.id) == survey.identifier) return ControlVerdict::ItsId;
    bool sameClass = FoldCase(survey.parts.className) == FoldCase(control.className);
    // The class is compared here without regard to case. Only the last of the class is named, and
    // only when the number asked for is beyond its rank: "Button5" with three Buttons points at
    // the third.
    if (sameClass && survey.number && *survey.number > survey.instanceOfClass[i] && IsLastOfClass(survey, i))
        return ControlVerdict::TooFew;
    if (!sameClass && !survey.parts.className.empty() && NearlySame(control.className, survey.parts.className)) {
        // The control of the number asked for, or the first of its class.
        uint32_t wanted = survey.number.value_or(1);
        if (wanted > survey.CountOfClass(control.className)) wanted = 1;
        if (survey.instanceOfClass[i] == wanted) return ControlVerdict::ClassAlike;
    }
    return std::nullopt;
}

int Cost(const Survey& survey, const NearControl& near) {
    // Lower cost sorts first: 0 for a match, 1 for most verdicts, 2 or 3 for TooFew depending on
    // whether the case of the class agrees, and 3 for ClassAlike.
    switch (near.verdict) {
    case ControlVerdict::MatchesNow: return 0;
    case ControlVerdict::TooFew:
        return survey.parts.className == survey.controls[near.index].className ? 2 : 3;
    case ControlVerdict::ClassAlike: return 3;
    default: return 1;
    }
}

// The class whose controls, coming before the one at `i`, made the count
// of the identifier miss it.
std::string_view CountedClass(const Survey& survey, size_t i) {
    // The first earlier control of another class whose name starts the identifier: with ComboBox
    // before ComboBoxEx32, "ComboBoxEx321" gives ComboBox.
    const std::string& own = survey.controls[i].className;
    for (size_t j = 0; j < i; ++j) {
        std::string_view other = survey.controls[j].className;
        if (!other.empty() && other != own && survey.identifier.starts_with(other)) return other;
    }
    return {};
}

std::string Reason(const Survey& survey, const NearControl& near) {
    const ChildInfo& control = survey.controls[near.index];
    switch (near.verdict) {
    case ControlVerdict::MatchesNow: return "matches now";
    case ControlVerdict::Case: return "identifier differs in case";
    case ControlVerdict::NoNumber: return "no instance number (they count from 1)";
    case ControlVerdict::ZeroInstance: return "instances count from 1";
    case ControlVerdict::LeadingZeros: return "instance written with leading zeros";
    case ControlVerdict::CountedWithOthers: {
        std::string_view counted = CountedClass(survey, near.index);
        // With no finder, no identifier reaches the control at all, so no class is named.
        if (survey.finders[near.index].empty() || counted.empty()) return "no identifier finds it";
        return "controls of class " + TraceQuote(counted, kShownChars) + " before it count too";
    }
    case ControlVerdict::ItsText: return "that is its text; controls are named by class and instance";
    case ControlVerdict::ItsId: return "that is its control id; controls are named by class and instance";
    case ControlVerdict::TooFew: {
        uint32_t count = survey.CountOfClass(control.className);
        std::string reason = "only " + std::to_string(count) + (count == 1 ? " control" : " controls") +
                             " of class " + TraceQuote(control.className, kShownChars);
        if (survey.parts.className != control.className) reason += ", class differs in case";
        return reason;
    }
    case ControlVerdict::ClassAlike: return "class differs";
    }
    return {};
}

std::string DescribeControl(const Survey& survey, const NearControl& near) {
    const ChildInfo& control = survey.controls[near.index];
    std::string name = survey.finders[near.index];
    // When no identifier reaches the control, its class and rank are shown as its name.
    if (name.empty()) name = ControlIdentifierOf(control.className, survey.instanceOfClass[near.index]);
    std::string out = TraceQuote(name, kShownChars) + " (id " + std::to_string(control.id);
    if (!control.text.empty()) out += ", text " + TraceQuote(control.text, kShownChars);
    if (!control.visible) out += ", hidden";
    out += "): " + Reason(survey, near);
    return out;
}

// The controls in enumeration order, each by the identifier that finds it.
std::string ExistingControls(const Survey& survey) {
    std::string out = "; its controls: ";
    size_t count = survey.controls.size();
    // At most kTraceListed controls are written; the rest appear only as a count.
    for (size_t i = 0; i < count && i < kTraceListed; ++i) {
        const ChildInfo& control = survey.controls[i];
        if (i > 0) out += ", ";
        if (survey.finders[i].empty())
            out += "class " + TraceQuote(control.className, kShownChars) + " (no identifier finds it)";
        else
            out += TraceQuote(survey.finders[i], kShownChars);
        if (!control.text.empty()) out += " (text " + TraceQuote(control.text, kShownChars) + ")";
    }
    if (count > kTraceListed) out += " and " + std::to_string(count - kTraceListed) + " more";
    return out;
}

std::vector<NearControl> NearestIn(const Survey& survey, size_t limit) {
    std::vector<NearControl> near;
    for (size_t i = 0; i < survey.controls.size(); ++i) {
        // Controls that earn no verdict are left out.
        if (std::optional<ControlVerdict> verdict = JudgeControl(survey, i)) near.push_back({i, *verdict});
    }
    std::stable_sort(near.begin(), near.end(),
                     [&](const NearControl& a, const NearControl& b) { return Cost(survey, a) < Cost(survey, b); });
    // The cut comes after the sort, so the cheapest controls are the ones kept.
    if (near.size() > limit) near.resize(limit);
    return near;
}

std::string DescribeRequest(std::string_view identifier, const IdentifierParts& parts) {
    std::string out = "no control " + TraceQuote(identifier, kWantedChars) + " (";
    if (parts.className.empty())
        out += "no class name";
    else
        out += "class " + TraceQuote(parts.className, kWantedChars);
    if (parts.digits.empty())
        out += ", no instance number";
    else
        out += ", instance " + parts.digits;
    return out + ")";
}

}  // namespace

IdentifierParts SplitIdentifier(std::string_view identifier, std::span<const ChildInfo> controls) {
    // An exact-case class prefix is tried first, then a case-folded one. Only without any class
    // prefix are trailing digits split off: "Foo12" gives "Foo" and "12".
    std::optional<std::string_view> prefix = LongestClassPrefix(identifier, controls, false);
    if (!prefix) prefix = LongestClassPrefix(identifier, controls, true);
    size_t cut = identifier.size();
    if (prefix) {
        cut = prefix->size();
    } else {
        while (cut > 0 && IsDigit(identifier[cut - 1])) --cut;
    }
    // Both parts keep the identifier's own spelling, so after a case-folded match the class may
    // differ in case from the control's.
    return {std::string(identifier.substr(0, cut)), std::string(identifier.substr(cut))};
}

std::string IdentifierThatFinds(std::span<const ChildInfo> controls, size_t index) {
    const std::string& className = controls[index].className;
    // The counter never counts an empty class name, so no identifier can reach such a control.
    if (className.empty()) return {};
    // Every control up to it whose class begins the identifier counts; the
    // digits may let in one more class, so the guess is checked and retried.
    std::string guess = className;
    // The first count takes the classes that start the bare class name. Once digits are added,
    // more classes may start the identifier, so the count is redone with the built identifier as
    // the guess. After three tries that still land elsewhere, the result is "".
    for (int attempt = 0; attempt < 3; ++attempt) {
        uint32_t count = 0;
        for (size_t j = 0; j <= index; ++j) {
            const std::string& other = controls[j].className;
            if (!other.empty() && guess.starts_with(other)) ++count;
        }
        std::string identifier = ControlIdentifierOf(className, count);
        ControlInstanceCounter counter(identifier);
        for (size_t j = 0; j < controls.size(); ++j) {
            // The scan stops at the first control the counter accepts. If that is an earlier
            // control, this identifier finds it instead of the one at index.
            if (!counter.Next(controls[j].className)) continue;
            if (j == index) return identifier;
            break;
        }
        guess = identifier;
    }
    return {};
}

std::vector<NearControl> NearestControls(std::string_view identifier, std::span<const ChildInfo> controls,
                                         size_t limit) {
    return NearestIn(MakeSurvey(identifier, controls), limit);
}

std::string ControlMissText(std::string_view identifier, const TracedWindow& window,
                            std::span<const ChildInfo> controls) {
    Survey survey = MakeSurvey(identifier, controls);
    std::string line = DescribeRequest(identifier, survey.parts);
    line += " in window " + TraceQuote(window.title, kWantedChars);
    line += " (class " + TraceQuote(window.className, kWantedChars);
    line += window.answers ? ")" : ", not answering: texts not read)";
    // An empty window is stated at once, and no judging is done.
    if (controls.empty()) return line + "; the window has no controls";
    std::vector<NearControl> near = NearestIn(survey, kTraceCandidates);
    // When nothing comes close, the window's controls are listed so the right identifier can be
    // read from them.
    if (near.empty()) return line + "; nothing comes close" + ExistingControls(survey);
    line += "; nearest: ";
    for (size_t i = 0; i < near.size(); ++i) {
        if (i > 0) line += "; ";
        line += DescribeControl(survey, near[i]);
    }
    return line;
}

}  // namespace kestro
