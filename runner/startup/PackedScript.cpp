#include "startup/PackedScript.h"

#include <vector>

#include "core/ErrorReporter.h"
#include "startup/ArchiveFormat.h"
#include "startup/ScriptArchive.h"
#include "startup/ScriptLineStore.h"

namespace kestro {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view piece) {
    // Lines are C strings to everything that reads them later.
    piece = piece.substr(0, piece.find('\0'));
    while (!piece.empty() && IsBlank(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && (IsBlank(piece.back()) || IsLineEnd(piece.back()))) piece.remove_suffix(1);
    return piece;
}

// Skips a run of line ends and returns how many lines it ends; CR LF is one.
int32_t SkipLineEnds(std::string_view text, size_t& pos) {
    int32_t ended = 0;
    while (pos < text.size() && IsLineEnd(text[pos])) {
        pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
        ++ended;
    }
    return ended;
}

}  // namespace

void AddScriptText(ScriptLineStore& lines, std::string_view text) {
    size_t pos = 0;
    int32_t lineNumber = 1;
    while (pos < text.size()) {
        size_t start = pos;
        while (pos < text.size() && pos - start < kMaxLineLength && !IsLineEnd(text[pos])) ++pos;
        std::string_view piece = Trim(text.substr(start, pos - start));
        // A piece cut off a long line keeps that line's number.
        int32_t pieceLine = lineNumber;
        lineNumber += SkipLineEnds(text, pos);
        lines.AddLine(pieceLine, piece, -1);
    }
}

bool LoadPackedScript(Host& host, ScriptLineStore& lines, std::string& scriptPath) {
    ScriptArchive archive;
    std::vector<uint8_t> script;
    bool loaded = archive.Open(scriptPath) == kArchiveOk &&
                  archive.ReadEntry(archive::kScriptEntryName, script) == kArchiveOk;
    archive.Close();
    if (!loaded) {
        ShowFatalMessage(host, Msg::Title, Msg::OpenScript);
        return false;
    }
    AddScriptText(lines, std::string_view(reinterpret_cast<const char*>(script.data()), script.size()));
    return true;
}

}  // namespace kestro
