/*
 * Parses the trace setting into known and unknown topics, renders outside text as a quoted,
 * escaped and length-capped string for one trace line, and measures how close two texts are after
 * folding case in the system code page. CommonRunLength and NearlySame each keep one rolling row
 * of a dynamic-programming table sized for the first 256 characters. Their memory and time
 * therefore stay bounded whatever the input length.
 */
#include "automation/TraceText.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/CodePage.h"

namespace kestro {

namespace {

// Texts are compared for closeness over this many characters at most, so a
// 32766-character title costs no more than a short one.
constexpr size_t kCompareChars = 256;

bool IsSeparator(char c) { return c == ',' || c == ' ' || c == '\t'; }

bool SameWordIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (codepage::ToLower(static_cast<unsigned char>(a[i])) != codepage::ToLower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

void TakeTopic(TraceTopics& topics, std::string_view word) {
    if (SameWordIgnoringCase(word, "windows"))
        topics.windows = true;
    else
        topics.unknown.emplace_back(word);
}

void AppendEscaped(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    switch (c) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    default: break;
    }
    // Bytes 0x80 and above pass through unchanged; the other control bytes become two upper-case
    // hex digits, so 0x07 gives \x07.
    if (c < 0x20 || c == 0x7F) {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
        return;
    }
    out += static_cast<char>(c);
}

}  // namespace

TraceTopics ParseTraceTopics(std::string_view value) {
    TraceTopics topics;
    size_t i = 0;
    while (i < value.size()) {
        while (i < value.size() && IsSeparator(value[i])) ++i;
        size_t start = i;
        while (i < value.size() && !IsSeparator(value[i])) ++i;
        // Runs of separators yield no empty word, and a repeated unknown word is kept each time it
        // appears.
        if (i > start) TakeTopic(topics, value.substr(start, i - start));
    }
    return topics;
}

std::string UnknownTopicsLine(const TraceTopics& topics) {
    if (topics.unknown.empty()) return {};
    std::string line(kTracePrefix);
    line += kTraceVariable;
    // For example, the single unknown word foo gives: Kestro trace: KESTRO_TRACE names an unknown
    // topic: "foo" (known: windows).
    line += topics.unknown.size() == 1 ? " names an unknown topic:" : " names unknown topics:";
    for (const std::string& word : topics.unknown) line += " " + TraceQuote(word, 40);
    line += " (known: windows)";
    return line;
}

std::string TraceQuote(std::string_view text, size_t maxChars) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < maxChars; ++i) AppendEscaped(out, static_cast<unsigned char>(text[i]));
    out += '"';
    // maxChars counts bytes, and the ellipsis appears only when the text was actually cut.
    if (text.size() > maxChars) out += "...";
    return out;
}

std::string FoldCase(std::string_view text) {
    std::string folded(text);
    codepage::LowerInPlace(folded);
    return folded;
}

size_t CommonRunLength(std::string_view a, std::string_view b) {
    std::string x = FoldCase(a.substr(0, kCompareChars));
    std::string y = FoldCase(b.substr(0, kCompareChars));
    // run[j]: length of the common run ending at x[i-1] and y[j-1].
    std::array<uint16_t, kCompareChars + 1> run{};
    size_t best = 0;
    for (size_t i = 1; i <= x.size(); ++i) {
        // j runs downwards so that run[j - 1] still holds the previous row's value when run[j] is
        // overwritten; uint16_t is wide enough because a run is at most 256.
        for (size_t j = y.size(); j >= 1; --j) {
            run[j] = x[i - 1] == y[j - 1] ? static_cast<uint16_t>(run[j - 1] + 1) : 0;
            best = std::max<size_t>(best, run[j]);
        }
    }
    return best;
}

bool NearlySame(std::string_view candidate, std::string_view wanted) {
    std::string x = FoldCase(candidate.substr(0, kCompareChars));
    std::string y = FoldCase(wanted.substr(0, kCompareChars));
    // For example, a wanted text of 7 characters allows 1 edit and one of 12 allows 3; the length
    // check rejects pairs that would need more edits than that.
    size_t allowed = std::max<size_t>(1, y.size() / 4);
    if (x.size() > y.size() + allowed || y.size() > x.size() + allowed) return false;
    // distance[j]: edits between the first i characters of x and the first j of y.
    std::array<size_t, kCompareChars + 1> distance{};
    for (size_t j = 0; j <= y.size(); ++j) distance[j] = j;
    for (size_t i = 1; i <= x.size(); ++i) {
        // diagonal carries the previous row's distance[j - 1] before that entry is overwritten.
        size_t diagonal = distance[0];
        distance[0] = i;
        for (size_t j = 1; j <= y.size(); ++j) {
            size_t above = distance[j];
            distance[j] = std::min({above + 1, distance[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return distance[y.size()] <= allowed;
}

bool LooksAlike(std::string_view candidate, std::string_view wanted) {
    size_t common = CommonRunLength(candidate, wanted);
    size_t measured = std::min(wanted.size(), kCompareChars);
    // An empty wanted text never looks alike, because common is then 0; a wanted text of 18
    // characters needs a shared run of at least 9.
    return common >= 3 && common * 2 >= measured;
}

}  // namespace kestro
