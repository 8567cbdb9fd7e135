/*
 * Expands %NAME% references by scanning the text once: plain characters are copied, "%%" becomes
 * one '%', and each named variable's value is added through a helper that stops at the length
 * limit.
 */
#include "core/Environment.h"

namespace kestro {

namespace {

void AppendBounded(std::string& out, std::string_view text) {
    size_t room = kMaxEnvironmentValue - out.size();
    out.append(text.substr(0, room));
}

}  // namespace

std::string ExpandEnvironmentReferences(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size() && out.size() < kMaxEnvironmentValue) {
        // A '%' that ends the text starts no reference and stays.
        if (text[i] != '%' || i + 1 == text.size()) {
            out += text[i++];
            continue;
        }
        if (text[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // The name runs from just after the '%' to the next '%', or to the end when none follows;
        // "a%HOME%b" gives name "HOME" and resumes at 'b'.
        size_t close = text.find('%', i + 1);
        std::string_view name = text.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1);
        if (!name.empty()) AppendBounded(out, ReadEnvironmentVariable(name));
        i = close == std::string_view::npos ? text.size() : close + 1;
    }
    return out;
}

}  // namespace kestro
