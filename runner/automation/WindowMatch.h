// How a title and a text select a window: the comparisons, free of any
// system call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

// Titles, control texts and menu captions are read into buffers of this
// many characters with the terminating NUL, so at most 32766 characters of
// any of them take part in a comparison.
inline constexpr size_t kWindowTextBuffer = 32767;
inline constexpr size_t kWindowTextMaxChars = kWindowTextBuffer - 1;

// Option "WinTitleMatchMode".
enum class TitleMatchMode : int32_t { Start = 1, Anywhere = 2, Exact = 3 };

// The title test of a search. Case-sensitive, byte by byte; an empty
// `wanted` passes every title except in the exact mode, where it passes
// only an empty title. A mode out of range counts as Start.
bool TitleMatches(std::string_view title, std::string_view wanted, int32_t mode);

// The text test of one child: `wanted` occurs in `text`, case-sensitive.
bool TextContains(std::string_view text, std::string_view wanted);

// The text a search looks for, as the system would see it passed as a
// string: up to its first NUL.
std::string_view AsSystemText(std::string_view text);

// The result of WinGetText and WinGetClassList: pieces, each followed by a
// line feed, cut off once the whole holds kWindowTextBuffer characters
// (possibly in the middle of a piece or before its line feed).
class BoundedText {
public:
    void AppendLine(std::string_view piece);
    const std::string& Text() const { return text_; }
    bool Full() const { return text_.size() >= kWindowTextBuffer; }

private:
    void Append(std::string_view piece);
    std::string text_;
};

}  // namespace kestro
