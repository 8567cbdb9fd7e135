/*
 * Formats one check finding as a single editor-readable line from its message text and its place
 * in the file.
 */
#include "CheckReport.h"

#include "core/Messages.h"

namespace kestro::pack {

std::string FindingLine(std::string_view path, const ScriptLineStore& lines, const Finding& finding) {
    std::string message(MessageText(finding.message));
    for (char& c : message)
        if (c == '\n' || c == '\r') c = ' ';
    // The long form of 157 spreads over lines; one space is enough.
    for (size_t at; (at = message.find("  ")) != std::string::npos;) message.erase(at, 1);
    std::string place = std::to_string(lines.LineNumber(finding.line));
    // The finding's column is offset by LineIndent of its line and made 1-based: indent 4 and
    // column 0 give 5.
    if (finding.column >= 0) place += "," + std::to_string(lines.LineIndent(finding.line) + finding.column + 1);
    std::string line(path);
    line += "(" + place + "): error " + std::to_string(static_cast<int>(finding.message)) + ": " + message;
    return line;
}

}  // namespace kestro::pack
