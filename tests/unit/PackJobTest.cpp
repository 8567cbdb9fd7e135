/*
 * Tests the packer end to end in temporary folders. PackFolder writes a script and a dummy stub,
 * PackScript builds the executable, and ScriptArchive reopens it to check entry names, order,
 * compression and contents. Further cases cover failures, warnings and the default output name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "ArchiveTestFiles.h"
#include "PackJob.h"
#include "archive/ScriptArchive.h"

using namespace kestro;
using namespace kestro::test;

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A script beside a stand-in stub, in a folder of its own.
struct PackFolder {
    TempFolder folder;
    pack::PackRequest request;

    explicit PackFolder(const std::string& script) {
        request.script = folder.File("job.ks3");
        request.output = folder.File("job.exe");
        request.stub = folder.File("stub.exe");
        WriteFileBytes(request.script, Bytes(script));
        WriteFileBytes(request.stub, std::vector<uint8_t>(4096, 'M'));
    }
};

}  // namespace

TEST(PackJobTest, PacksTheScriptAndTheFilesItInstalls) {
    // With store set nothing is compressed; otherwise an entry is compressed only if it shrinks.
    for (bool store : {false, true}) {
        SCOPED_TRACE(store ? "stored" : "compressed");
        std::string script = "; installs two files\r\nFileInstall(\"data.ini\", @TempDir)\r\n"
                             "FileInstall('sub\\b.bin', @TempDir, 1)\r\nFileInstall(\"data.ini\", \"again\")\r\n";
        script += std::string(3000, ';');  // long enough to be worth compressing
        PackFolder job(script);
        job.request.store = store;
        WriteFileBytes(job.folder.File("data.ini"), Bytes("[s]\nk=v\n"));
        std::filesystem::create_directory(job.folder.File("sub"));
        WriteFileBytes(job.folder.File("sub/b.bin"), std::vector<uint8_t>(2000, 0));
        std::string error, warnings;
        ASSERT_TRUE(pack::PackScript(job.request, error, warnings)) << error;
        EXPECT_EQ(warnings, "");

        ScriptArchive archive;
        ASSERT_EQ(archive.Open(job.request.output), kArchiveOk);
        std::vector<ArchiveEntryInfo> entries;
        ASSERT_EQ(archive.ListEntries(entries), kArchiveOk);
        ASSERT_EQ(entries.size(), 3u);  // the second use of data.ini adds nothing
        // The script entry comes first, then each installed file once, in the order the script
        // names them.
        EXPECT_EQ(entries[0].name, ">KESTRO SCRIPT<");
        EXPECT_EQ(entries[1].name, "data.ini");
        EXPECT_EQ(entries[2].name, "sub\\b.bin");  // the name as the script writes it
        EXPECT_EQ(entries[0].compressed, !store);
        EXPECT_FALSE(entries[1].compressed);  // 8 bytes do not shrink, so they are stored
        EXPECT_EQ(entries[2].compressed, !store);
        std::vector<uint8_t> content;
        ASSERT_EQ(archive.ReadEntry(">KESTRO SCRIPT<", content), kArchiveOk);
        EXPECT_EQ(Text(content), script);
        ASSERT_EQ(archive.ReadEntry("sub\\b.bin", content), kArchiveOk);
        EXPECT_EQ(content, std::vector<uint8_t>(2000, 0));

        struct stat info;
        ASSERT_EQ(stat(job.folder.File("data.ini").c_str(), &info), 0);
        // Turns the file's modification time into 100-nanosecond ticks (seconds times 10^7 plus
        // nanoseconds over 100) plus a fixed offset, the form the archive records.
        uint64_t written = 116444736000000000ull + static_cast<uint64_t>(info.st_mtim.tv_sec) * 10000000u +
                           static_cast<uint64_t>(info.st_mtim.tv_nsec) / 100;
        EXPECT_EQ(entries[1].lastWriteTime, written);
    }
}

TEST(PackJobTest, FailuresNameTheirCauseAndLeaveNothing) {
    struct Case {
        const char* name;
        std::string script;
        bool removeStub;
        std::string expected;
    } cases[] = {
        {"unreadable FileInstall source", "x = 1\n\nFileInstall(\"missing.ini\", \"C:\\\\\")\n", false,
         "job.ks3:3: FileInstall: cannot read"},
        {"missing stub", "x = 1\n", true, "cannot read stub"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackFolder job(c.script);
        if (c.removeStub) std::filesystem::remove(job.request.stub);
        std::string error, warnings;
        EXPECT_FALSE(pack::PackScript(job.request, error, warnings));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(job.request.output));
        // After a failure neither the output nor the temporary file beside it may remain.
        EXPECT_FALSE(std::filesystem::exists(job.request.output + ".ks3pack-tmp"));
    }
}

TEST(PackJobTest, WarnsOfSourcesThatAreNotLiterals) {
    // A variable as source cannot be resolved at pack time; packing still succeeds, and the
    // warning names file and line.
    PackFolder job("FileInstall($source, \"x\")\n");
    std::string error, warnings;
    ASSERT_TRUE(pack::PackScript(job.request, error, warnings)) << error;
    EXPECT_NE(warnings.find("job.ks3:1: warning:"), std::string::npos) << warnings;
}

TEST(PackJobTest, OutputDefaultsToTheScriptNameWithExe) {
    // Only the file name's last extension changes. A dot in a directory is left alone, a name
    // without one gets .exe appended, and x.y.ks3 becomes x.y.exe.
    EXPECT_EQ(pack::DefaultOutput("dir/hello.ks3"), "dir/hello.exe");
    EXPECT_EQ(pack::DefaultOutput("my.dir/hello"), "my.dir/hello.exe");
    EXPECT_EQ(pack::DefaultOutput("C:\\my.dir\\x.y.ks3"), "C:\\my.dir\\x.y.exe");
}
