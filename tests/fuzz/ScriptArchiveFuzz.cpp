// Any bytes as the program file: Open, FindEntry, ReadEntry and ListEntries
// must fail cleanly or succeed. The first input byte chooses whether the
// check value is made to match, so that the fuzzer also reaches the header
// and entry parsing behind the integrity check.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "archive/ArchiveFormat.h"
#include "archive/ScriptArchive.h"

namespace {

std::string FuzzFilePath() {
    static const std::string path = "/tmp/kestro-archive-fuzz-" + std::to_string(getpid()) + ".exe";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    bool reseal = data[0] & 1;
    std::vector<uint8_t> image(data + 1, data + size);
    if (reseal && image.size() >= kestro::archive::kTrailerSize) {
        uint32_t crc = kestro::archive::CrcUpdate(kestro::archive::kCrcStart, image.data(), image.size() - 4);
        kestro::archive::PutUint32(image.data() + image.size() - 4, crc ^ kestro::archive::kCheckMask);
    }
    std::FILE* file = std::fopen(FuzzFilePath().c_str(), "wb");
    if (!file) return 0;
    std::fwrite(image.data(), 1, image.size(), file);
    std::fclose(file);

    kestro::ScriptArchive archive;
    if (archive.Open(FuzzFilePath()) != kestro::kArchiveOk) return 0;
    std::vector<uint8_t> content;
    archive.ReadEntry(kestro::archive::kScriptEntryName, content);
    std::vector<kestro::ArchiveEntryInfo> entries;
    archive.ListEntries(entries);
    for (const kestro::ArchiveEntryInfo& entry : entries) archive.ReadEntry(entry.name, content);
    archive.FindEntry("data.ini");
    return 0;
}
