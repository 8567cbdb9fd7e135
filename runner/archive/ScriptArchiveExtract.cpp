// Kept apart from the reader so that programs which only read archives do
// not need the file-time seam.
#include <cstdio>

#include "archive/FileTimes.h"
#include "archive/ScriptArchive.h"

namespace kestro {

int ScriptArchive::ExtractEntry(std::string_view name, const std::string& destinationPath) {
    std::vector<uint8_t> content;
    ArchiveEntryInfo info;
    if (ReadEntry(name, content, info) != kArchiveOk) return kArchiveNoEntry;
    std::FILE* file = std::fopen(destinationPath.c_str(), "wb");
    if (!file) return kArchiveCannotCreate;
    bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    written = std::fclose(file) == 0 && written;
    if (!written) {
        // A half-written file (a full disk) is not an installed file.
        std::remove(destinationPath.c_str());
        return kArchiveCannotCreate;
    }
    SetFileTimes(destinationPath, info.creationTime, info.lastWriteTime);
    return kArchiveOk;
}

}  // namespace kestro
