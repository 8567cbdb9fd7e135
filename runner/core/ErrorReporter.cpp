/*
 * Builds the text of a script error box: a header with the line number and, when the store gives
 * one, the source file path, then the line's text, then either a caret marker or an extra text
 * below the message. The two report helpers pack an error into a ScriptError and return what the
 * context's Report returns.
 */
#include "core/ErrorReporter.h"

#include <cstdio>

#include "core/EvalContext.h"
#include "core/ScriptLineStore.h"

namespace kestro {

namespace {

std::string Header(const ScriptLineStore& lines, int32_t lineIndex) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(lines.LineNumber(lineIndex)));
    std::string header = "Line ";
    header += buffer;
    // Only a line whose source has a path gets the file part; otherwise the header is the number
    // alone.
    if (auto path = lines.SourcePath(lines.SourceIndex(lineIndex))) {
        header += "  (File \"";
        header += *path;
        header += "\")";
    }
    header += ":\n\n";
    return header;
}

}  // namespace

std::string BuildErrorText(const ScriptLineStore& lines, int32_t lineIndex,
                           std::string_view message, int32_t column) {
    // A line with no text is quoted as empty.
    std::string_view line = lines.LineText(lineIndex).value_or(std::string_view());
    std::string text = Header(lines, lineIndex);
    text += line;
    text += '\n';
    // For "a = $b" at column 4, "a = " is copied and the caret falls under '$'.
    if (column >= 0) {
        // The same characters precede the caret as precede the error, tabs
        // included, so it lines up under the failing place.
        text += line.substr(0, static_cast<size_t>(column));
        text += "^ ERROR\n";
    }
    text += "\nError: ";
    text += message;
    return text;
}

std::string BuildErrorTextWithExtra(const ScriptLineStore& lines, int32_t lineIndex,
                                    std::string_view message, std::string_view extra) {
    std::string text = Header(lines, lineIndex);
    text += lines.LineText(lineIndex).value_or(std::string_view());
    text += "\n\nError: ";
    text += message;
    text += "\n\n";
    text += extra;
    return text;
}

// No extra text here; ReportErrorWithText instead sets column -1 so the box shows its text and no
// marker.
int ReportError(EvalContext& context, Msg message, int32_t column) {
    return context.Report(ScriptError{message, column, {}, false});
}

int ReportErrorWithText(EvalContext& context, Msg message, std::string_view extraText) {
    return context.Report(ScriptError{message, -1, extraText, true});
}

}  // namespace kestro
