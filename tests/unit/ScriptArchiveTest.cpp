/*
 * Tests ScriptArchive, which reads an archive appended to a program image. Open checks the image
 * so that any changed or missing byte fails. Entries are read by exact name, listed in stored
 * order and extracted with their file times. The CRC and key stream helpers are checked against
 * their bit-level definitions. Each test builds an image with PackedImage, writes it under a temp
 * folder and opens it. Reseal lets an edited image pass Open's outer check, so damage further in
 * is reached.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <vector>

#include "ArchiveTestFiles.h"
#include "archive/ScriptArchive.h"
#include "core/qmath.h"

using namespace kestro;
using namespace kestro::test;

namespace {

const std::string kScript = "MsgBox(0, \"t\", \"x\")\r\n; comment\r\n";

std::vector<pack::PackEntry> TwoEntries() {
    return {TextEntry(">KESTRO SCRIPT<", kScript), TextEntry("data.ini", "[a]\nb=1\n")};
}

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Every call writes to the same packed.exe, replacing the previous image.
int OpenImage(const TempFolder& folder, const std::vector<uint8_t>& image, ScriptArchive& archive) {
    std::string path = folder.File("packed.exe");
    WriteFileBytes(path, image);
    return archive.Open(path);
}

// The last 8 bytes of the image begin with the 32-bit offset of the archive header.
uint32_t ArchiveOffset(const std::vector<uint8_t>& image) { return archive::GetUint32(&image[image.size() - 8]); }

}  // namespace

TEST(ScriptArchiveTest, ReadsEntriesStoredAndCompressed) {
    TempFolder folder;
    for (bool store : {false, true}) {
        SCOPED_TRACE(store ? "stored" : "compressed");
        // A passphrase with bytes above 127: its sum counts them as negative.
        std::vector<pack::PackEntry> entries = TwoEntries();
        entries[1].content.assign(5000, 'q');
        ScriptArchive archive;
        ASSERT_EQ(OpenImage(folder, PackedImage(entries, "p\xE9\xFFss", store), archive), kArchiveOk);
        std::vector<uint8_t> content;
        ArchiveEntryInfo info;
        ASSERT_EQ(archive.ReadEntry(">KESTRO SCRIPT<", content), kArchiveOk);
        EXPECT_EQ(Text(content), kScript);
        ASSERT_EQ(archive.ReadEntry("data.ini", content, info), kArchiveOk);
        EXPECT_EQ(content, entries[1].content);
        // info.compressed reports how the entry was stored, so it is true only in the compressed
        // pass. Names must match in full and in case.
        EXPECT_EQ(info.compressed, !store);
        EXPECT_EQ(info.sourcePath, "C:\\scripts\\data.ini");
        EXPECT_EQ(info.creationTime, entries[1].creationTime);
        EXPECT_EQ(info.lastWriteTime, entries[1].lastWriteTime);
        EXPECT_EQ(archive.ReadEntry("Data.ini", content), kArchiveNoEntry);  // names are case-sensitive
        EXPECT_EQ(archive.ReadEntry("data.in", content), kArchiveNoEntry);
    }
}

TEST(ScriptArchiveTest, GeneratorContinuesFromTheLastSeed) {
    TempFolder folder;
    ScriptArchive archive;
    std::vector<pack::PackEntry> entries = {TextEntry(">KESTRO SCRIPT<", kScript)};
    ASSERT_EQ(OpenImage(folder, PackedImage(entries, "", true), archive), kArchiveOk);
    std::vector<uint8_t> content;
    ASSERT_EQ(archive.ReadEntry(">KESTRO SCRIPT<", content), kArchiveOk);
    // The last key stream was the data's: seeded with the passphrase sum (0)
    // plus its constant, and used for every stored byte.
    qmath::MersenneTwister expected;
    expected.Seed(archive::kDataSeed);
    // After kScript.size() words, this copy stands where Generator() stopped, so their next words
    // match.
    for (size_t i = 0; i < kScript.size(); ++i) expected.Next32();
    EXPECT_EQ(qmath::Generator().Next32(), expected.Next32());
}

TEST(ScriptArchiveTest, EveryChangedByteFailsOpen) {
    TempFolder folder;
    std::vector<uint8_t> image = PackedImage(TwoEntries());
    // Each byte of the image is flipped in turn and the image reopened. None may open, and a
    // failed open leaves the archive closed.
    for (size_t i = 0; i < image.size(); ++i) {
        std::vector<uint8_t> damaged = image;
        damaged[i] ^= 0x01;
        ScriptArchive archive;
        ASSERT_EQ(OpenImage(folder, damaged, archive), kArchiveDamaged) << "byte " << i;
        EXPECT_FALSE(archive.IsOpen());
    }
}

TEST(ScriptArchiveTest, TruncatedFilesFailOpen) {
    TempFolder folder;
    std::vector<uint8_t> image = PackedImage(TwoEntries());
    // Prefixes of 0, 7, 14 and so on bytes all report damage. A file that does not exist reports
    // kArchiveCannotOpen instead.
    for (size_t size = 0; size < image.size(); size += 7) {
        ScriptArchive archive;
        EXPECT_EQ(OpenImage(folder, std::vector<uint8_t>(image.begin(), image.begin() + size), archive), kArchiveDamaged)
            << "size " << size;
    }
    ScriptArchive archive;
    EXPECT_EQ(archive.Open(folder.File("missing.exe")), kArchiveCannotOpen);
}

TEST(ScriptArchiveTest, ResealedDamageIsCaughtFurtherIn) {
    TempFolder folder;
    const std::vector<uint8_t> image = PackedImage(TwoEntries());
    const size_t header = ArchiveOffset(image);
    // The header holds 16 signature bytes, a version byte and a 4-byte passphrase length. With no
    // passphrase, the first entry follows at once.
    const size_t firstEntry = header + 16 + 1 + 4;  // empty passphrase
    // Behind the name ">KESTRO SCRIPT<" and the source path "C:\scripts\>KESTRO SCRIPT<".
    const size_t sizes = firstEntry + 4 + 4 + 15 + 4 + 26 + 1;
    struct Case {
        const char* name;
        size_t offset;
        uint32_t xorValue;
        int openCode;
    } cases[] = {
        {"signature", header + 5, 0x10, kArchiveDamaged},
        {"version", header + 16, 0x07, kArchiveBadVersion},
        {"passphrase length above 259", header + 17, 0x0100, kArchiveDamaged},
        {"archive offset past the file", image.size() - 8, 0x01000000, kArchiveDamaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> damaged = image;
        // Spreads xorValue over four bytes, lowest byte first, so 0x07 touches only the version
        // byte.
        for (int i = 0; i < 4; ++i) damaged[c.offset + i] ^= static_cast<uint8_t>(c.xorValue >> (8 * i));
        Reseal(damaged);
        ScriptArchive archive;
        // Resealed header damage fails Open, and a changed version is reported separately as
        // kArchiveBadVersion.
        EXPECT_EQ(OpenImage(folder, damaged, archive), c.openCode);
    }
    // Bad sizes and names inside an entry make it unreadable, not a crash.
    struct EntryCase {
        const char* name;
        size_t offset;
        uint32_t xorValue;
    } entryCases[] = {
        {"stored size past the file", sizes, 0x00100000},
        {"content size that does not fit", sizes + 4, 0x00000100},
        {"name length above 263", firstEntry + 4, 0x0200},
        {"marker", firstEntry, 0x01},
    };
    for (const EntryCase& c : entryCases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> damaged = image;
        for (int i = 0; i < 4; ++i) damaged[c.offset + i] ^= static_cast<uint8_t>(c.xorValue >> (8 * i));
        Reseal(damaged);
        ScriptArchive archive;
        // Damage inside an entry still opens after resealing; only reading the entry shows it, as
        // kArchiveNoEntry.
        ASSERT_EQ(OpenImage(folder, damaged, archive), kArchiveOk);
        std::vector<uint8_t> content;
        EXPECT_EQ(archive.ReadEntry(">KESTRO SCRIPT<", content), kArchiveNoEntry);
    }
}

TEST(ScriptArchiveTest, ListsEntriesInOrder) {
    TempFolder folder;
    ScriptArchive archive;
    ASSERT_EQ(OpenImage(folder, PackedImage(TwoEntries()), archive), kArchiveOk);
    std::vector<ArchiveEntryInfo> entries;
    ASSERT_EQ(archive.ListEntries(entries), kArchiveOk);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, ">KESTRO SCRIPT<");
    EXPECT_EQ(entries[1].name, "data.ini");
    // contentSize is the length of "[a]\nb=1\n", which is 8 bytes.
    EXPECT_EQ(entries[1].contentSize, 8u);
}

TEST(ScriptArchiveTest, ExtractWritesContentAndTimes) {
    TempFolder folder;
    ScriptArchive archive;
    ASSERT_EQ(OpenImage(folder, PackedImage(TwoEntries()), archive), kArchiveOk);
    std::string target = folder.File("out.ini");
    ASSERT_EQ(archive.ExtractEntry("data.ini", target), kArchiveOk);
    EXPECT_EQ(Text(ReadFileBytes(target)), "[a]\nb=1\n");
    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    // 0x01DA1B2C3D4E5F60 in 100 ns steps since 1601, as Unix seconds.
    EXPECT_EQ(info.st_mtim.tv_sec, static_cast<time_t>((0x01DA1B2C3D4E5F60ull - 116444736000000000ull) / 10000000u));
    EXPECT_EQ(archive.ExtractEntry("nothing.ini", folder.File("n.ini")), kArchiveNoEntry);
    EXPECT_EQ(archive.ExtractEntry("data.ini", folder.File("no/such/folder.ini")), kArchiveCannotCreate);
}

TEST(ScriptArchiveTest, CheckValueAndKeyStreamFollowTheirDefinitions) {
    // The published check value of CRC-32/MPEG-2 for "123456789".
    const std::string digits = "123456789";
    EXPECT_EQ(archive::CrcUpdate(archive::kCrcStart, reinterpret_cast<const uint8_t*>(digits.data()), digits.size()),
              0x0376E6E7u);
    // Eight bytes a step or one at a time, from any start and in any pieces,
    // give what the bit-by-bit definition gives.
    std::vector<uint8_t> data(77);
    // A fixed 77-byte pattern. Starts 0 to 8 place the data at every offset within an 8-byte step.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 151 + 7);
    for (size_t start = 0; start < 9; ++start) {
        for (size_t size = 0; start + size <= data.size(); ++size) {
            uint32_t expected = archive::kCrcStart;
            for (size_t i = start; i < start + size; ++i) {
                // Shifts left bit by bit and XORs in 0x04C11DB7 when the top bit falls out, so the
                // check has no reflection and no final XOR.
                expected ^= static_cast<uint32_t>(data[i]) << 24;
                for (int bit = 0; bit < 8; ++bit)
                    expected = (expected & 0x80000000u) ? (expected << 1) ^ 0x04C11DB7u : expected << 1;
            }
            size_t half = size / 2;
            uint32_t whole = archive::CrcUpdate(archive::kCrcStart, data.data() + start, size);
            uint32_t pieces = archive::CrcUpdate(archive::kCrcStart, data.data() + start, half);
            // Feeding the second half from the first half's value must equal one call over the
            // whole, which shows CrcUpdate chains.
            pieces = archive::CrcUpdate(pieces, data.data() + start + half, size - half);
            ASSERT_EQ(whole, expected) << "start " << start << ", size " << size;
            ASSERT_EQ(pieces, expected) << "start " << start << ", size " << size << " in two pieces";
        }
    }
    // The key stream is the low byte of each generator word shifted right by
    // one: the reference generator seeded with 5489 starts 3499211612, 581869302.
    uint8_t bytes[2] = {0, 0};
    // The bytes start at zero, so after Scramble each one holds its key byte.
    archive::Scramble(bytes, 2, 5489);
    EXPECT_EQ(bytes[0], (3499211612u >> 1) & 0xFF);
    EXPECT_EQ(bytes[1], (581869302u >> 1) & 0xFF);
}
