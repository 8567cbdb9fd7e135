/*
 * Splits a command line at unquoted blanks into an ArgumentVector, which NextArgument then reads
 * one item at a time. SplitCommandLine resets both the items and the read position.
 */
#include "startup/CommandLine.h"

namespace kestro {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void AddArgument(ArgumentVector& args, std::string& buffer) {
    if (args.items.size() < kMaxArguments) args.items.push_back(buffer);
    buffer.clear();
}

}  // namespace

void SplitCommandLine(std::string_view text, ArgumentVector& args) {
    args.items.clear();
    args.readPosition = 0;
    size_t i = 0, n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    if (i == n) return;

    std::string buffer;
    bool inQuotes = false;  // not reset between arguments
    auto append = [&](char c) {
        // A false return makes the caller break out of the loop, so the argument being built is
        // still added at 1024 characters and the rest of the line is dropped.
        if (buffer.size() >= kMaxArgumentLength) return false;
        buffer.push_back(c);
        return true;
    };
    while (i < n) {
        char c = text[i];
        if (IsBlank(c) && !inQuotes) {
            AddArgument(args, buffer);
            while (i < n && IsBlank(text[i])) ++i;
            continue;
        }
        if (c == '"') {
            if (i + 1 < n && text[i + 1] == '"') {
                // "" is always a literal quote, inside quotes or not.
                if (!append('"')) break;
                i += 2;
                continue;
            }
            inQuotes = !inQuotes;
            ++i;
            continue;
        }
        if (!append(c)) break;
        ++i;
    }
    // A lone quote at the end, as in `a "`, leaves the buffer empty, so nothing is added.
    if (!buffer.empty()) AddArgument(args, buffer);
}

bool NextArgument(ArgumentVector& args, std::string& text) {
    // Past the end the position does not move, so every further call also clears the text and
    // returns false.
    if (args.readPosition >= args.count()) {
        text.clear();
        return false;
    }
    text = args.items[args.readPosition++];
    return true;
}

}  // namespace kestro
