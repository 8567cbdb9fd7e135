// Packed files for the archive tests, written with the packer's own writer
// into a temporary folder that is removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "ArchiveWriter.h"
#include "archive/ArchiveFormat.h"

namespace kestro::test {

class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("kestro-test-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline pack::PackEntry TextEntry(const std::string& name, const std::string& text) {
    pack::PackEntry entry;
    entry.name = name;
    entry.sourcePath = "C:\\scripts\\" + name;
    entry.content.assign(text.begin(), text.end());
    entry.creationTime = 0x01D0000012345678ull;
    entry.lastWriteTime = 0x01DA1B2C3D4E5F60ull;
    return entry;
}

// A stand-in program image followed by the archive of the entries.
inline std::vector<uint8_t> PackedImage(const std::vector<pack::PackEntry>& entries, const std::string& passphrase = "",
                                        bool store = false) {
    std::vector<uint8_t> image;
    for (int i = 0; i < 300; ++i) image.push_back(static_cast<uint8_t>(i * 7));
    std::string error;
    EXPECT_TRUE(pack::AppendArchive(image, entries, passphrase, store, error)) << error;
    return image;
}

// After an edit inside the file, makes the check value match again, so that
// the reader looks further than the integrity check.
inline void Reseal(std::vector<uint8_t>& image) {
    uint32_t crc = archive::CrcUpdate(archive::kCrcStart, image.data(), image.size() - 4);
    archive::PutUint32(image.data() + image.size() - 4, crc ^ archive::kCheckMask);
}

}  // namespace kestro::test
