// The script as numbered lines, filled once at start, frozen, then read by
// 1-based index.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

// Lines of a script are cut at this many characters.
inline constexpr size_t kMaxLineLength = 4095;

class ScriptLineStore {
public:
    // Drops empty text and comment lines (first character ';'). `indent` is
    // where the text starts in its source line.
    void AddLine(int32_t lineNumber, std::string_view text, int32_t sourceIndex, int32_t indent = 0);
    void Freeze() { frozen_ = true; }
    void Clear();

    int32_t Count() const { return static_cast<int32_t>(records_.size()); }
    // nullopt below 1 or past the last line: the execution loop reads that
    // as the end of the script.
    std::optional<std::string_view> LineText(int32_t index) const;
    int32_t LineNumber(int32_t index) const;
    // The blanks that stood before the line's text in its source line.
    int32_t LineIndent(int32_t index) const { return InRange(index) ? records_[index - 1].indent : 0; }
    int32_t SourceIndex(int32_t index) const;
    std::optional<std::string_view> SourcePath(int32_t sourceIndex) const;
    // The loaders of this program store no source paths; kept for the error
    // header form that names a file.
    bool AddSourcePath(std::string_view path);

private:
    struct Record {
        std::string text;
        int32_t lineNumber;
        int32_t sourceIndex;
        int32_t indent;
    };
    static constexpr int32_t kMaxSourcePaths = 64;

    bool InRange(int32_t index) const { return index >= 1 && index <= Count(); }

    std::vector<Record> records_;
    std::vector<std::string> sourcePaths_;
    bool frozen_ = false;
};

// Cuts script text into the store: lines end at CR, LF or CR LF, are trimmed
// and cut into pieces of at most 4095 characters; each piece carries the
// 1-based number of its source line.
void AddScriptText(ScriptLineStore& lines, std::string_view text);

}  // namespace kestro
