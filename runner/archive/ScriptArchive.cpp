/*
 * Reads the script archive appended to a program file. Open first checks the trailer at the end of
 * the file: an archive offset, then a masked CRC over every byte before the check value. It then
 * reads the header at that offset (signature, version, scrambled passphrase) and keeps only the
 * passphrase sum and the position of the first entry. Entries follow one after another up to the
 * trailer, each holding a marker, a name, a source path, a fixed tail and the stored data. The
 * lookup and listing methods walk this list from the first entry through Seek and Read, which
 * track position_ and never go past entriesEnd_.
 */
#include "archive/ScriptArchive.h"

#include <algorithm>
#include <cstring>

#include "archive/ArchiveFormat.h"
#include "archive/Decompressor.h"

namespace kestro {

namespace {

// A compressed block codes at most a 514-byte match in one byte of input.
constexpr uint64_t kMaxExpansion = kMaxMatch;

// Two little-endian 32-bit words, with the first one as the high half.
uint64_t ReadHighLow(const uint8_t* bytes) {
    return (static_cast<uint64_t>(archive::GetUint32(bytes)) << 32) | archive::GetUint32(bytes + 4);
}

}  // namespace

int ScriptArchive::Open(const std::string& path) {
    // Any archive already open is closed first; on failure Close runs again, so no half-opened
    // state remains.
    Close();
    file_.reset(std::fopen(path.c_str(), "rb"));
    if (!file_) return kArchiveCannotOpen;
    int code = Verify();
    if (code != kArchiveOk) Close();
    return code;
}

int ScriptArchive::Verify() {
    uint32_t archiveOffset;
    if (!CheckValueMatches(archiveOffset)) return kArchiveDamaged;
    return ReadHeader(archiveOffset);
}

// The check value covers every byte before it, the archive offset included.
bool ScriptArchive::CheckValueMatches(uint32_t& archiveOffset) {
    using namespace archive;
    if (std::fseek(file_.get(), 0, SEEK_END) != 0) return false;
    long fileSize = std::ftell(file_.get());
    // ftell's -1 fails the size test; files over 2^32 - 1 bytes are refused because the archive
    // offset has only 32 bits.
    if (fileSize < static_cast<long>(kTrailerSize) || static_cast<uint64_t>(fileSize) > 0xFFFFFFFFu) return false;
    entriesEnd_ = static_cast<uint64_t>(fileSize) - kTrailerSize;

    uint32_t crc = kCrcStart;
    std::vector<uint8_t> chunk(65536);
    // Covers the trailer's offset word as well. Example: a 1000-byte file gives entriesEnd_ 992, a
    // CRC over bytes 0..995, and the check value at 996..999.
    uint64_t covered = entriesEnd_ + 4;
    // Seek(0) depends on entriesEnd_ having just been set.
    if (!Seek(0)) return false;
    for (uint64_t done = 0, size = 0; done < covered; done += size) {
        size = std::min<uint64_t>(chunk.size(), covered - done);
        if (std::fread(chunk.data(), 1, size, file_.get()) != size) return false;
        crc = CrcUpdate(crc, chunk.data(), size);
    }
    uint8_t trailer[kTrailerSize];
    // Seek allows a position equal to entriesEnd_; fread is used directly because Read stops at
    // that point.
    if (!Seek(entriesEnd_) || std::fread(trailer, 1, kTrailerSize, file_.get()) != kTrailerSize) return false;
    archiveOffset = GetUint32(trailer);
    return GetUint32(trailer + 4) == (crc ^ kCheckMask);
}

int ScriptArchive::ReadHeader(uint32_t archiveOffset) {
    using namespace archive;
    uint8_t signature[kSignature.size()];
    uint8_t version;
    if (!Seek(archiveOffset) || !Read(signature, sizeof signature)) return kArchiveDamaged;
    if (std::memcmp(signature, kSignature.data(), sizeof signature) != 0) return kArchiveDamaged;
    if (!Read(&version, 1)) return kArchiveDamaged;
    // A wrong version is reported apart from damage, and only after the signature matches.
    if (version != kFormatVersion) return kArchiveBadVersion;

    std::string passphrase;
    if (!ReadScrambledText(kPassphraseLengthMask, kMaxPassphraseLength, kPassphraseSeed, passphrase))
        return kArchiveDamaged;
    // Only the sum is kept; it seeds the data key stream of every entry.
    passphraseSum_ = PassphraseSum(reinterpret_cast<const uint8_t*>(passphrase.data()), passphrase.size());
    // position_ now points just past the passphrase, where the first entry's marker begins.
    firstEntryPosition_ = position_;
    return kArchiveOk;
}

// Positions beyond the start of the trailer are outside the archive.
bool ScriptArchive::Seek(uint64_t position) {
    // A position equal to entriesEnd_ is allowed; it marks the end of the entry list.
    if (!file_ || position > entriesEnd_) return false;
    if (std::fseek(file_.get(), static_cast<long>(position), SEEK_SET) != 0) return false;
    position_ = position;
    return true;
}

bool ScriptArchive::Read(void* buffer, size_t size) {
    // position_ never exceeds entriesEnd_ here, so the subtraction cannot wrap.
    if (!file_ || size > entriesEnd_ - position_) return false;
    if (std::fread(buffer, 1, size, file_.get()) != size) return false;
    position_ += size;
    return true;
}

bool ScriptArchive::ReadUint32(uint32_t& value) {
    uint8_t bytes[4];
    if (!Read(bytes, 4)) return false;
    value = archive::GetUint32(bytes);
    return true;
}

// The stored length is XOR-masked and checked against the limit before any allocation. The key
// stream seed is the decoded length plus the field's constant, so a 5-byte name is unscrambled
// from seed 5 + kNameSeed.
bool ScriptArchive::ReadScrambledText(uint32_t lengthMask, uint32_t limit, uint32_t seedConstant, std::string& text) {
    uint32_t length;
    if (!ReadUint32(length)) return false;
    length ^= lengthMask;
    if (length > limit) return false;
    text.resize(length);
    if (!Read(text.data(), length)) return false;
    archive::Scramble(reinterpret_cast<uint8_t*>(text.data()), length, length + seedConstant);
    return true;
}

// Reads the marker, the name and the source path of the entry at the
// current position. False at the end of the list (or where it is damaged).
bool ScriptArchive::ReadEntryName(ArchiveEntryInfo& info) {
    using namespace archive;
    uint8_t marker[4];
    if (!Read(marker, sizeof marker)) return false;
    // The marker uses a fixed seed; any bytes other than kMarker end the walk.
    Scramble(marker, sizeof marker, kMarkerSeed);
    if (std::memcmp(marker, kMarker.data(), sizeof marker) != 0) return false;
    return ReadScrambledText(kNameLengthMask, kMaxNameLength, kNameSeed, info.name) &&
           ReadScrambledText(kSourcePathLengthMask, kMaxSourcePathLength, kSourcePathSeed, info.sourcePath);
}

// From the compressed byte to the start of the data.
bool ScriptArchive::ReadEntryTail(ArchiveEntryInfo& info) {
    // Tail layout: byte 0 is the compressed flag (only 1 counts), bytes 1..4 and 5..8 are the
    // stored and content sizes XORed with kSizeMask, and bytes 9..16 and 17..24 are the creation
    // and last-write times. It fails when the stored data would reach into the trailer.
    uint8_t tail[archive::kEntryFixedTail];
    if (!Read(tail, sizeof tail)) return false;
    info.compressed = tail[0] == 1;
    info.storedSize = archive::GetUint32(tail + 1) ^ archive::kSizeMask;
    info.contentSize = archive::GetUint32(tail + 5) ^ archive::kSizeMask;
    info.creationTime = ReadHighLow(tail + 9);
    info.lastWriteTime = ReadHighLow(tail + 17);
    return info.storedSize <= entriesEnd_ - position_;
}

int ScriptArchive::FindEntry(std::string_view name) {
    ArchiveEntryInfo info;
    return FindEntry(name, info);
}

int ScriptArchive::FindEntry(std::string_view name, ArchiveEntryInfo& info) {
    // Every search starts again from the first entry. On a match, position_ is left just before
    // the tail, which ReadEntry reads next.
    if (!Seek(firstEntryPosition_)) return kArchiveNoEntry;
    while (ReadEntryName(info)) {
        if (info.name == name) return kArchiveOk;
        // Skips the stored data to reach the next marker; a damaged entry ends the search as not
        // found.
        if (!ReadEntryTail(info) || !Seek(position_ + info.storedSize)) break;
    }
    return kArchiveNoEntry;
}

bool ScriptArchive::ReadContent(const ArchiveEntryInfo& info, std::vector<uint8_t>& content) {
    // Limits the sizes before allocating: compressed content may be at most kMaxExpansion times
    // the stored size (10 stored bytes allow at most 5140), and stored content must match its size
    // exactly.
    if (info.compressed ? info.contentSize > kMaxExpansion * info.storedSize : info.contentSize != info.storedSize)
        return false;
    std::vector<uint8_t> stored(info.storedSize);
    if (!Read(stored.data(), stored.size())) return false;
    // The seed is the passphrase sum plus kDataSeed, modulo 2^32.
    archive::Scramble(stored.data(), stored.size(), passphraseSum_ + archive::kDataSeed);
    if (!info.compressed) {
        content = std::move(stored);
        return true;
    }
    content.assign(info.contentSize, 0);
    // Decompress also requires the block's own size field to equal contentSize.
    return Decompress(stored.data(), stored.size(), content.data(), content.size()) == 0;
}

int ScriptArchive::ReadEntry(std::string_view name, std::vector<uint8_t>& content) {
    ArchiveEntryInfo info;
    return ReadEntry(name, content, info);
}

int ScriptArchive::ReadEntry(std::string_view name, std::vector<uint8_t>& content, ArchiveEntryInfo& info) {
    if (FindEntry(name, info) != kArchiveOk) return kArchiveNoEntry;
    if (!ReadEntryTail(info) || !ReadContent(info, content)) return kArchiveNoEntry;
    return kArchiveOk;
}

int ScriptArchive::ListEntries(std::vector<ArchiveEntryInfo>& entries) {
    entries.clear();
    if (!Seek(firstEntryPosition_)) return kArchiveDamaged;
    for (;;) {
        ArchiveEntryInfo info;
        uint64_t start = position_;
        // A clean end requires the walk to stop exactly at the trailer, where reading the marker
        // fails. A marker mismatch earlier is damage, and the entries gathered up to then stay in
        // the vector.
        if (!ReadEntryName(info)) return start == entriesEnd_ ? kArchiveOk : kArchiveDamaged;
        if (!ReadEntryTail(info) || !Seek(position_ + info.storedSize)) return kArchiveDamaged;
        entries.push_back(std::move(info));
    }
}

}  // namespace kestro
