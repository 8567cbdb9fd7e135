// Reader of the archive appended to the program's own file: integrity check,
// entries found by name, unscrambled and decompressed into memory or a file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

// Result codes of the archive operations.
enum ArchiveCode : int {
    kArchiveOk = 0,
    kArchiveCannotOpen = 1,
    kArchiveDamaged = 3,
    kArchiveBadVersion = 4,
    kArchiveNoEntry = 6,
    kArchiveCannotCreate = 7,
    kArchiveOutOfMemory = 8,
};

// What the header of one entry says.
struct ArchiveEntryInfo {
    std::string name;
    std::string sourcePath;
    bool compressed = false;
    uint32_t storedSize = 0;
    uint32_t contentSize = 0;
    uint64_t creationTime = 0;   // Windows file times
    uint64_t lastWriteTime = 0;
};

class ScriptArchive {
public:
    ScriptArchive() = default;
    ScriptArchive(const ScriptArchive&) = delete;
    ScriptArchive& operator=(const ScriptArchive&) = delete;

    // Opens the file at path (the running program's own file) and verifies
    // the whole of it. On failure the file is closed again.
    int Open(const std::string& path);
    // 0, or kArchiveNoEntry; the file is left at the entry's compressed byte.
    int FindEntry(std::string_view name);
    // The entry's content; kArchiveNoEntry also when it is damaged.
    int ReadEntry(std::string_view name, std::vector<uint8_t>& content);
    int ReadEntry(std::string_view name, std::vector<uint8_t>& content, ArchiveEntryInfo& info);
    // Writes the content to a new file and gives it the entry's creation and
    // last-write times; a failure to set the times is ignored.
    int ExtractEntry(std::string_view name, const std::string& destinationPath);
    // Every entry in order, for listing tools.
    int ListEntries(std::vector<ArchiveEntryInfo>& entries);
    void Close() { file_.reset(); }
    bool IsOpen() const { return file_ != nullptr; }

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    int FindEntry(std::string_view name, ArchiveEntryInfo& info);
    int Verify();
    bool CheckValueMatches(uint32_t& archiveOffset);
    int ReadHeader(uint32_t archiveOffset);
    bool Seek(uint64_t position);
    bool Read(void* buffer, size_t size);
    bool ReadUint32(uint32_t& value);
    bool ReadScrambledText(uint32_t lengthMask, uint32_t limit, uint32_t seedConstant, std::string& text);
    bool ReadEntryName(ArchiveEntryInfo& info);
    bool ReadEntryTail(ArchiveEntryInfo& info);
    bool ReadContent(const ArchiveEntryInfo& info, std::vector<uint8_t>& content);

    std::unique_ptr<std::FILE, FileCloser> file_;
    uint64_t position_ = 0;
    uint64_t entriesEnd_ = 0;  // the trailer starts here
    uint64_t firstEntryPosition_ = 0;
    uint32_t passphraseSum_ = 0;
};

}  // namespace kestro
