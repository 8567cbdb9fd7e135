// The table of text files a script holds open by handle.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/FamilyState.h"

namespace kestro {

struct FileCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
// Closing the stream writes out what the C runtime still buffers.
using FileStream = std::unique_ptr<std::FILE, FileCloser>;

enum class FileMode : int32_t { Read = 0, Append = 1, Write = 2 };

struct OpenFile {
    FileStream stream;
    FileMode mode;
};

// A file opened in text mode: C mode "r", "a+" or "w+" for the three modes,
// none for any other mode.
FileStream OpenTextFile(const std::string& path, int32_t mode);

// Destroying the engine closes every file still open.
class FileHandleTable final : public FamilyState {
public:
    static constexpr int32_t kSlotCount = 64;
    // One read takes at most this many characters of a line; the rest of a
    // longer line comes with the following reads.
    static constexpr int32_t kMaxLinePiece = 65534;

    bool Full() const { return count_ == kSlotCount; }
    int32_t Count() const { return count_; }

    // The handle (slot number) of the opened file, or -1 when the mode is
    // unknown or the file cannot be opened. The caller checks Full() first.
    int32_t Open(const std::string& path, int32_t mode);
    // False when the handle names no open file.
    bool Close(int32_t handle);
    // nullptr when the handle names no open file.
    OpenFile* Find(int32_t handle);

    // Reads the next line (or its next piece) without its line feed; false
    // at the end of the file.
    bool ReadLine(std::FILE* stream, std::string& line);
    // Rewinds and reads lineNumber lines; line is the last of them. False
    // when the file ends before, or when lineNumber is not above 0.
    bool ReadNumberedLine(std::FILE* stream, int32_t lineNumber, std::string& line);

private:
    std::array<std::unique_ptr<OpenFile>, kSlotCount> slots_;
    int32_t count_ = 0;
    std::unique_ptr<char[]> lineBuffer_;  // kMaxLinePiece + 2 bytes, made on first read
};

}  // namespace kestro
