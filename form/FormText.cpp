/*
 * Text helpers for the form program, none of which calls the system. They trim entered values and
 * read numbers in decimal notation only, truncating them to 32 bits. They also cap the result text
 * at whole lines and build the standard-error notes used when the display is hidden.
 */
#include "FormText.h"

#include <cmath>
#include <cstdlib>

namespace kestro {

// Example: "  a b \t" gives "a b". A trailing line feed stays, since only spaces and tabs are cut
// at the end.
std::string TrimValue(const std::string& text) {
    size_t end = text.find_last_not_of(" \t");
    if (end == std::string::npos) return "";
    size_t begin = text.find_first_not_of(" \t\n\v\r");
    if (begin == std::string::npos || begin > end) return "";
    return text.substr(begin, end - begin + 1);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix of text[at...] that is a decimal number:
// sign, digits, fraction, exponent. 0 when there is none.
size_t DecimalPrefix(const std::string& text, size_t at) {
    size_t i = at;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) i++;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) i++, digits++;
    if (i < text.size() && text[i] == '.') {
        i++;
        while (i < text.size() && IsDigit(text[i])) i++, digits++;
    }
    // A sign or a point with no digits is no number: "." and "-" give 0.
    if (digits == 0) return 0;
    // An exponent counts only when digits follow it, so "1e" and "1e+" both give length 1.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) e++;
        if (e < text.size() && IsDigit(text[e])) {
            while (e < text.size() && IsDigit(text[e])) e++;
            i = e;
        }
    }
    return i - at;
}

}  // namespace

int32_t ParseFormNumber(const std::string& text) {
    size_t at = text.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string::npos) return 0;
    size_t length = DecimalPrefix(text, at);
    if (length == 0) return 0;
    // strtod alone would also read hexadecimal, "inf" and "nan".
    double value = std::strtod(text.substr(at, length).c_str(), nullptr);
    if (!std::isfinite(value)) return 0;
    value = std::trunc(value);
    // Keep the low 32 bits, as a C cast of a 64-bit integer would.
    double wrapped = std::fmod(value, 4294967296.0);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(wrapped)));
}

std::string CutAtLineBoundary(std::string text) {
    if (text.size() <= kMaxResultText) return text;
    // The cut keeps the last line feed at or before index kMaxResultText-1, so the text ends on a
    // whole line within the limit. A text with no line feed there is cut hard at kMaxResultText.
    size_t lastBreak = text.rfind('\n', kMaxResultText - 1);
    text.resize(lastBreak == std::string::npos ? kMaxResultText : lastBreak + 1);
    return text;
}

// Compares with "hidden", ignoring the case of ASCII letters only.
bool DisplayIsHidden(const std::string& value) {
    if (value.size() != 6) return false;
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != "hidden"[i]) return false;
    }
    return true;
}

std::string FormShownText(const std::string& title, const std::vector<std::string>& texts) {
    std::string out = "Kestro box: form \"" + title + "\"\n";
    for (const std::string& text : texts) {
        // Empty texts are left out, and every other text ends with exactly one line feed.
        if (text.empty()) continue;
        out += text;
        if (text.back() != '\n') out += '\n';
    }
    return out;
}

std::string FormStillWaitsText(const std::string& title) {
    return "Kestro box: form \"" + title +
           "\" still waits after 5 s for a click that cannot come: the display is hidden\n";
}

}  // namespace kestro
