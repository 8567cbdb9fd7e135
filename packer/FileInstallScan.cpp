/*
 * Splits a script into its stored lines and scans each for the word fileinstall,
 * case-insensitively, outside string literals and before a semicolon comment. Each occurrence
 * followed by an opening parenthesis yields one use: its first argument's text when that is a
 * closed quoted literal, else a use marked non-literal.
 */
#include "FileInstallScan.h"

#include "core/ScriptLineStore.h"

namespace kestro::pack {

namespace {

constexpr std::string_view kFileInstall = "fileinstall";

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '@';
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Whole words only: $ and @ count as word characters, so myFileInstall and $fileinstall are not
// matches.
bool WordAt(std::string_view text, size_t pos) {
    if (pos > 0 && IsWordChar(text[pos - 1])) return false;
    if (text.size() - pos < kFileInstall.size()) return false;
    for (size_t i = 0; i < kFileInstall.size(); ++i)
        if (LowerAscii(text[pos + i]) != kFileInstall[i]) return false;
    size_t end = pos + kFileInstall.size();
    return end == text.size() || !IsWordChar(text[end]);
}

size_t SkipBlanks(std::string_view text, size_t pos) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    return pos;
}

// Reads a literal opened by the quote at pos; a doubled quote stands for one.
// Returns the position after it, or npos when it is not closed.
size_t ReadLiteral(std::string_view text, size_t pos, std::string& value) {
    char quote = text[pos++];
    value.clear();
    while (pos < text.size()) {
        if (text[pos] != quote) {
            value += text[pos++];
        } else if (pos + 1 < text.size() && text[pos + 1] == quote) {
            // A doubled quote, as in 'it''s', adds one quote and skips both.
            value += quote;
            pos += 2;
        } else {
            return pos + 1;
        }
    }
    return std::string_view::npos;
}

void ScanLine(std::string_view text, int32_t line, std::vector<FileInstallUse>& uses) {
    std::string literal;
    for (size_t pos = 0; pos < text.size();) {
        char c = text[pos];
        if (c == ';') return;
        // A literal is skipped whole, so a semicolon or fileinstall inside it is not seen; an
        // unclosed one ends the line's scan.
        if (c == '"' || c == '\'') {
            pos = ReadLiteral(text, pos, literal);
            if (pos == std::string_view::npos) return;
            continue;
        }
        if (!WordAt(text, pos)) {
            ++pos;
            continue;
        }
        pos = SkipBlanks(text, pos + kFileInstall.size());
        if (pos >= text.size() || text[pos] != '(') continue;
        pos = SkipBlanks(text, pos + 1);
        bool quoted = pos < text.size() && (text[pos] == '"' || text[pos] == '\'');
        size_t after = quoted ? ReadLiteral(text, pos, literal) : std::string_view::npos;
        // An unquoted or unclosed first argument is recorded without a name; scanning resumes at
        // the argument, so a FileInstall nested in it is still found.
        if (after == std::string_view::npos) {
            uses.push_back(FileInstallUse{"", line, false});
            continue;
        }
        uses.push_back(FileInstallUse{literal, line, true});
        pos = after;
    }
}

}  // namespace

std::vector<FileInstallUse> FindFileInstalls(std::string_view script) {
    ScriptLineStore lines;
    AddScriptText(lines, script);
    std::vector<FileInstallUse> uses;
    for (int32_t index = 1; index <= lines.Count(); ++index)
        ScanLine(*lines.LineText(index), lines.LineNumber(index), uses);
    return uses;
}

}  // namespace kestro::pack
