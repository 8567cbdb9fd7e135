/*
 * Keeps up to 64 open text files in fixed slots, and a slot's number is the handle a script gets.
 * Open fills the lowest free slot, Close empties one, and count_ tracks how many are in use. Every
 * read goes through one line buffer that all files share.
 */
#include "system/FileHandles.h"

#include <cstring>

namespace kestro {

FileStream OpenTextFile(const std::string& path, int32_t mode) {
    // The mode is the index into this table, in the order of the FileMode values.
    static constexpr const char* kModes[] = {"r", "a+", "w+"};
    if (mode < 0 || mode > 2) return nullptr;
    return FileStream(std::fopen(path.c_str(), kModes[mode]));
}

int32_t FileHandleTable::Open(const std::string& path, int32_t mode) {
    if (Full()) return -1;
    FileStream stream = OpenTextFile(path, mode);
    if (!stream) return -1;
    int32_t slot = 0;
    while (slots_[slot]) ++slot;  // not full, so an empty slot exists
    slots_[slot] = std::make_unique<OpenFile>(OpenFile{std::move(stream), static_cast<FileMode>(mode)});
    ++count_;
    return slot;
}

bool FileHandleTable::Close(int32_t handle) {
    if (!Find(handle)) return false;
    slots_[handle].reset();
    --count_;
    return true;
}

OpenFile* FileHandleTable::Find(int32_t handle) {
    if (handle < 0 || handle >= kSlotCount) return nullptr;
    return slots_[handle].get();
}

bool FileHandleTable::ReadLine(std::FILE* stream, std::string& line) {
    if (!lineBuffer_) lineBuffer_ = std::make_unique_for_overwrite<char[]>(kMaxLinePiece + 2);
    // fgets is given kMaxLinePiece + 1 bytes, room for that many characters and the terminating
    // zero.
    if (!std::fgets(lineBuffer_.get(), kMaxLinePiece + 1, stream)) return false;
    // A NUL in the line ends the text there, as it ends every script text.
    size_t length = std::strlen(lineBuffer_.get());
    // Only a final line feed is dropped; a piece cut from a longer line has none.
    if (length > 0 && lineBuffer_[length - 1] == '\n') --length;
    line.assign(lineBuffer_.get(), length);
    return true;
}

bool FileHandleTable::ReadNumberedLine(std::FILE* stream, int32_t lineNumber, std::string& line) {
    // The stream is rewound even when lineNumber is not above 0. A line longer than kMaxLinePiece
    // counts as several lines, one per piece.
    std::rewind(stream);
    line.clear();
    if (lineNumber <= 0) return false;
    for (int32_t i = 0; i < lineNumber; ++i) {
        if (!ReadLine(stream, line)) {
            line.clear();
            return false;
        }
    }
    return true;
}

}  // namespace kestro
