// The trace that KESTRO_TRACE turns on: which topics it names, and how a
// text from another program is shown on one line of standard error.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

// The environment variable, read once when the run starts.
inline constexpr std::string_view kTraceVariable = "KESTRO_TRACE";
// Every line of the trace starts with this.
inline constexpr std::string_view kTracePrefix = "Kestro trace: ";

struct TraceTopics {
    // "windows": window and control searches that find nothing.
    bool windows = false;
    // Words that name no topic, as written.
    std::vector<std::string> unknown;
};

// The value is a list of topic names separated by commas or blanks,
// compared without regard to case.
TraceTopics ParseTraceTopics(std::string_view value);

// The line that tells of the unknown words of a setting; "" when there are
// none.
std::string UnknownTopicsLine(const TraceTopics& topics);

// `text` in double quotes on one line: cut after `maxChars` characters
// (with "..." after the cut), control characters, quotes and backslashes
// written as escapes (\n, \r, \t, \", \\, \xNN).
std::string TraceQuote(std::string_view text, size_t maxChars);

// Case-insensitive forms and closeness of texts, in the system's code page.
std::string FoldCase(std::string_view text);
// The length of the longest run of characters that both texts hold,
// without regard to case, looking at no more than the first 256 characters
// of each.
size_t CommonRunLength(std::string_view a, std::string_view b);
// Close enough to be worth showing: a common run of at least 3 characters
// that covers at least half of `wanted` (or of its first 256 characters).
bool LooksAlike(std::string_view candidate, std::string_view wanted);
// For short names, where a shared run of a few letters means little: at
// most one edit (a character added, removed or changed) for every four
// characters of `wanted`, at least one, without regard to case.
bool NearlySame(std::string_view candidate, std::string_view wanted);

}  // namespace kestro
