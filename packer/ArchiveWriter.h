// Writes the archive that the runner reads from its own file: the program
// image, the header, the entries and the trailer with the check value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestro::pack {

struct PackEntry {
    std::string name;
    std::string sourcePath;
    std::vector<uint8_t> content;
    uint64_t creationTime = 0;   // Windows file times
    uint64_t lastWriteTime = 0;
};

// Appends the archive of the entries and the trailer to image. Entries are
// compressed unless store is set or their block would not be smaller. False
// with a message when a name, path or size does not fit the format.
bool AppendArchive(std::vector<uint8_t>& image, const std::vector<PackEntry>& entries, std::string_view passphrase,
                   bool store, std::string& error);

}  // namespace kestro::pack
