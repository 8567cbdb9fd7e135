/*
 * Lays a packed archive onto the end of a program image: a header with signature, format version
 * and the masked passphrase text, then one record per entry, then a trailer holding where the
 * archive starts and a check value. Lengths and sizes are written as XOR-masked words, while texts
 * and data are scrambled in place after being appended, so the caller's buffers are left as they
 * were. AppendArchive validates every entry before writing any byte, and derives one data seed
 * from the passphrase that every entry's data shares.
 */
#include "ArchiveWriter.h"

#include "Compressor.h"
#include "archive/ArchiveFormat.h"

namespace kestro::pack {

namespace {

using namespace kestro::archive;

void PutWord(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t bytes[4];
    PutUint32(bytes, value);
    out.insert(out.end(), bytes, bytes + 4);
}

void PutScrambled(std::vector<uint8_t>& out, const uint8_t* bytes, size_t size, uint32_t seed) {
    size_t start = out.size();
    out.insert(out.end(), bytes, bytes + size);
    Scramble(out.data() + start, size, seed);
}

// A text is its length XOR lengthMask, then its bytes scrambled with a seed of length plus
// seedConstant, so the seed depends on the length; an empty text is just the masked word.
void PutText(std::vector<uint8_t>& out, std::string_view text, uint32_t lengthMask, uint32_t seedConstant) {
    uint32_t length = static_cast<uint32_t>(text.size());
    PutWord(out, length ^ lengthMask);
    PutScrambled(out, reinterpret_cast<const uint8_t*>(text.data()), text.size(), length + seedConstant);
}

// File times are stored high half first.
void PutTime(std::vector<uint8_t>& out, uint64_t time) {
    PutWord(out, static_cast<uint32_t>(time >> 32));
    PutWord(out, static_cast<uint32_t>(time));
}

bool CheckEntry(const PackEntry& entry, std::string& error) {
    if (entry.name.size() > kMaxNameLength) {
        error = "entry name longer than " + std::to_string(kMaxNameLength) + " bytes: " + entry.name;
    } else if (entry.sourcePath.size() > kMaxSourcePathLength) {
        error = "source path longer than " + std::to_string(kMaxSourcePathLength) + " bytes: " + entry.sourcePath;
    } else if (entry.content.size() > 0xFFFFFFFFu) {
        error = "file too large for a packed script: " + entry.name;
    }
    return error.empty();
}

void PutEntry(std::vector<uint8_t>& out, const PackEntry& entry, uint32_t dataSeed, bool store) {
    out.insert(out.end(), kMarker.begin(), kMarker.end());
    Scramble(out.data() + out.size() - kMarker.size(), kMarker.size(), kMarkerSeed);
    PutText(out, entry.name, kNameLengthMask, kNameSeed);
    PutText(out, entry.sourcePath, kSourcePathLengthMask, kSourcePathSeed);
    std::vector<uint8_t> block;
    if (!store) block = Compress(entry.content.data(), entry.content.size());
    // The compressed block is kept only when strictly smaller: empty content gives an 8-byte block
    // of magic and size, which is not smaller than 0, so it is stored.
    bool compressed = !store && block.size() < entry.content.size();
    const std::vector<uint8_t>& data = compressed ? block : entry.content;
    out.push_back(compressed ? 1 : 0);
    PutWord(out, static_cast<uint32_t>(data.size()) ^ kSizeMask);
    // The stored size comes first and the decoded size second; for a stored entry the two are
    // equal.
    PutWord(out, static_cast<uint32_t>(entry.content.size()) ^ kSizeMask);
    PutTime(out, entry.creationTime);
    PutTime(out, entry.lastWriteTime);
    PutScrambled(out, data.data(), data.size(), dataSeed);
}

}  // namespace

bool AppendArchive(std::vector<uint8_t>& image, const std::vector<PackEntry>& entries, std::string_view passphrase,
                   bool store, std::string& error) {
    if (passphrase.size() > kMaxPassphraseLength) {
        error = "passphrase too long";
        return false;
    }
    for (const PackEntry& entry : entries)
        if (!CheckEntry(entry, error)) return false;
    uint64_t archiveOffset = image.size();
    image.insert(image.end(), kSignature.begin(), kSignature.end());
    image.push_back(kFormatVersion);
    PutText(image, passphrase, kPassphraseLengthMask, kPassphraseSeed);
    uint32_t dataSeed = PassphraseSum(reinterpret_cast<const uint8_t*>(passphrase.data()), passphrase.size()) + kDataSeed;
    for (const PackEntry& entry : entries) PutEntry(image, entry, dataSeed, store);
    // Checked only after the entries are written, since only then is the final size known; the
    // start offset must fit its 32-bit trailer word and the whole file must fit 32 bits.
    if (archiveOffset > 0xFFFFFFFFu || image.size() + kTrailerSize > 0xFFFFFFFFu) {
        error = "packed file would be larger than 4 GiB";
        return false;
    }
    PutWord(image, static_cast<uint32_t>(archiveOffset));
    // The check value covers every byte before it, the stub image and the offset word included.
    PutWord(image, CrcUpdate(kCrcStart, image.data(), image.size()) ^ kCheckMask);
    return true;
}

}  // namespace kestro::pack
