/*
 * Tests the file builtins through a BuiltinCaller: FileOpen, FileClose, FileReadLine and
 * FileWriteLine. The handle table has 64 slots and reuses the lowest free one. Modes 0, 1 and 2
 * read, append and write-after-emptying; other modes and missing files return -1. Bad handles end
 * the run with a boxed error. A string argument is always a file name opened for one call. Long
 * lines come in pieces, and destroying the engine flushes and closes what is still open. The
 * helpers record @error after each call so results and failures can be compared as one string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BuiltinCaller.h"
#include "system/FileBuiltins.h"
#include "system/FileHandles.h"

using namespace kestro;
using kestro::test::N;
using kestro::test::S;
namespace fs = std::filesystem;

namespace {

// Each test works in a fresh directory of its own, which is also the
// current directory, so relative names such as "0" are its files.
class FileHandlesTest : public ::testing::Test {
protected:
    // Each test gets its own directory named after it; it is removed first so files from an
    // earlier run cannot leak in.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("kestro-files-" + std::string(info->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The old directory is saved so TearDown can return to it before deleting the test
        // directory.
        previous = fs::current_path();
        fs::current_path(dir);
        // The caller is built after the directory change, so every relative name it opens lands in
        // the test directory.
        caller = std::make_unique<test::BuiltinCaller>(FileBuiltins());
    }
    void TearDown() override {
        caller.reset();  // closes what the test left open
        // The old directory is restored before the test directory is removed.
        fs::current_path(previous);
        fs::remove_all(dir);
    }

    static void WriteFile(const std::string& name, const std::string& content) {
        // Binary mode writes line feeds exactly as given, so the expected contents below are byte
        // for byte.
        std::ofstream(name, std::ios::binary) << content;
    }
    static std::string ReadFile(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    // Returns the handle, or -1 when FileOpen fails.
    int32_t Open(const std::string& name, int32_t mode) {
        EXPECT_EQ(caller->Call("FileOpen", {S(name), N(mode)}), 0);
        return caller->result.AsInt();
    }
    // The line read, with @error appended after a bar when it is set.
    std::string ReadLine(std::initializer_list<Variant> args) {
        EXPECT_EQ(caller->Call("FileReadLine", args), 0);
        EXPECT_TRUE(caller->result.IsString());
        std::string line = caller->result.AsString();
        // A line "two" read with @error 0 comes back as "two"; an empty read with @error -1 comes
        // back as "|-1".
        if (caller->engine.errorCode != 0) line += "|" + std::to_string(caller->engine.errorCode);
        return line;
    }
    // Checks for a nonzero return and exactly one new box whose text ends in the message, with the
    // engine left Ending.
    void ExpectFatal(const char* name, std::initializer_list<Variant> args, const char* message) {
        size_t boxes = caller->host.boxes.size();
        EXPECT_NE(caller->Call(name, args), 0);
        ASSERT_EQ(caller->host.boxes.size(), boxes + 1);
        EXPECT_TRUE(caller->host.boxes.back().text.ends_with(std::string("Error: ") + message));
        EXPECT_EQ(caller->engine.state, EngineState::Ending);
        // The state is set back to Running so the same caller can keep being used after the fatal
        // error.
        caller->engine.state = EngineState::Running;
    }

    fs::path dir, previous;
    std::unique_ptr<test::BuiltinCaller> caller;
};

constexpr const char* kTooMany = "Unable to open file, the maximum number of open files has been exceeded.";
constexpr const char* kBadHandle = "File handle invalid.  Make sure that the FileOpen command succeeded.";

}  // namespace

TEST_F(FileHandlesTest, SixtyFourHandlesThenErrorAndSlotReuse) {
    // Handles are handed out in order from 0 to 63.
    for (int32_t i = 0; i < 64; ++i) ASSERT_EQ(Open("f" + std::to_string(i), 2), i);
    EXPECT_EQ(caller->engine.Family<FileHandleTable>().Count(), 64);
    // The 65th open is fatal and does not create the file.
    ExpectFatal("FileOpen", {S("extra"), N(2)}, kTooMany);
    EXPECT_FALSE(fs::exists("extra"));

    // A successful close returns 1.
    ASSERT_EQ(caller->Call("FileClose", {N(3)}), 0);
    EXPECT_EQ(caller->result.AsInt(), 1);
    ASSERT_EQ(caller->Call("FileClose", {N(5)}), 0);
    // Freed slots are reused lowest first, 3 before 5, and the table is full again afterwards.
    EXPECT_EQ(Open("again", 2), 3);
    EXPECT_EQ(Open("again2", 2), 5);
    EXPECT_EQ(caller->engine.Family<FileHandleTable>().Count(), 64);
}

TEST_F(FileHandlesTest, BadHandlesAreFatal) {
    int32_t reader = Open("r.txt", 2);
    ASSERT_EQ(reader, 0);
    ASSERT_EQ(caller->Call("FileClose", {N(reader)}), 0);
    // -1 and 64 lie outside slots 0 to 63, and a closed slot is as bad as one never opened.
    ExpectFatal("FileClose", {N(-1)}, kBadHandle);
    ExpectFatal("FileClose", {N(64)}, kBadHandle);
    ExpectFatal("FileClose", {N(reader)}, kBadHandle);  // already closed
    ExpectFatal("FileReadLine", {N(7)}, kBadHandle);
    ExpectFatal("FileWriteLine", {N(64), S("x")}, kBadHandle);
    // A string names a file and is never a bad handle.
    EXPECT_EQ(ReadLine({S("missing")}), "|1");
}

TEST_F(FileHandlesTest, ModesOpenCreateAndEmpty) {
    WriteFile("existing", "old\n");
    // Modes 3 and -1 are not valid, and mode 0 cannot open a missing file. None of these takes a
    // slot.
    EXPECT_EQ(Open("existing", 3), -1);
    EXPECT_EQ(Open("existing", -1), -1);
    EXPECT_EQ(Open("missing", 0), -1);
    EXPECT_EQ(caller->engine.Family<FileHandleTable>().Count(), 0);
    EXPECT_EQ(caller->engine.errorCode, 0);  // failure shows only in the result

    int32_t append = Open("existing", 1);
    ASSERT_EQ(append, 0);
    // FileWriteLine adds no line feed of its own: "ab" then "cd" append as "abcd".
    ASSERT_EQ(caller->Call("FileWriteLine", {N(append), S("ab")}), 0);
    ASSERT_EQ(caller->Call("FileWriteLine", {N(append), S("cd")}), 0);
    EXPECT_EQ(caller->result.AsInt(), 1);
    int32_t write = Open("fresh", 2);
    ASSERT_EQ(caller->Call("FileWriteLine", {N(write), S("x\n")}), 0);
    ASSERT_EQ(caller->Call("FileClose", {N(append)}), 0);
    ASSERT_EQ(caller->Call("FileClose", {N(write)}), 0);
    EXPECT_EQ(ReadFile("existing"), "old\nabcd");
    EXPECT_EQ(ReadFile("fresh"), "x\n");

    write = Open("existing", 2);  // mode 2 empties the file
    ASSERT_EQ(caller->Call("FileClose", {N(write)}), 0);
    EXPECT_EQ(ReadFile("existing"), "");
}

TEST_F(FileHandlesTest, WrongDirectionIsAnOrdinaryFailure) {
    WriteFile("in", "line\n");
    int32_t reader = Open("in", 0);
    int32_t appender = Open("out1", 1);
    int32_t writer = Open("out2", 2);
    // A write through a read handle returns 0 and leaves @error at 0. A read through an append or
    // write handle returns an empty string with @error 1.
    ASSERT_EQ(caller->Call("FileWriteLine", {N(reader), S("x")}), 0);
    EXPECT_EQ(caller->result.AsInt(), 0);
    EXPECT_EQ(caller->engine.errorCode, 0);
    EXPECT_EQ(ReadLine({N(appender)}), "|1");
    EXPECT_EQ(ReadLine({N(writer)}), "|1");
    EXPECT_EQ(ReadLine({N(reader)}), "line");
    EXPECT_EQ(ReadFile("in"), "line\n");
}

TEST_F(FileHandlesTest, LineNumbersAndFollowingReads) {
    WriteFile("lines", "one\ntwo\nthree\nlast");
    int32_t h = Open("lines", 0);
    // A line number reads that line, and later reads go on from there. Past the end gives @error
    // -1, 0 rewinds without reading, and the text "3" works as a line number.
    const std::vector<std::pair<std::vector<Variant>, std::string>> steps = {
        {{N(h), N(2)}, "two"},
        {{N(h)}, "three"},
        {{N(h)}, "last"},  // a last line without a line feed comes whole
        {{N(h)}, "|-1"},
        {{N(h), N(1)}, "one"},
        {{N(h)}, "two"},
        {{N(h), N(5)}, "|-1"},
        {{N(h), N(0)}, "|-1"},  // rewinds and reads nothing
        {{N(h)}, "one"},
        {{N(h), N(-3)}, "|-1"},
        {{N(h), S("3")}, "three"},
    };
    for (const auto& [args, expected] : steps) {
        SCOPED_TRACE(expected);
        // The steps vary in argument count, so each vector is copied into an ArgList and passed
        // with CallWith.
        ArgList list;
        for (const Variant& v : args) list.Append(v);
        ASSERT_EQ(caller->CallWith("FileReadLine", list), 0);
        std::string line = caller->result.AsString();
        if (caller->engine.errorCode != 0) line += "|" + std::to_string(caller->engine.errorCode);
        EXPECT_EQ(line, expected);
    }
}

TEST_F(FileHandlesTest, FileNameReadsOpenForOneCall) {
    WriteFile("named", "first\nsecond\n");
    // Each read by name opens the file afresh, so it starts at the first line again and leaves no
    // slot taken.
    EXPECT_EQ(ReadLine({S("named")}), "first");
    EXPECT_EQ(ReadLine({S("named")}), "first");
    EXPECT_EQ(ReadLine({S("named"), N(2)}), "second");
    EXPECT_EQ(ReadLine({S("named"), N(3)}), "|-1");
    EXPECT_EQ(ReadLine({S("empty-missing")}), "|1");
    EXPECT_EQ(caller->engine.Family<FileHandleTable>().Count(), 0);
}

TEST_F(FileHandlesTest, HandleGivenAsTextIsAFileName) {
    WriteFile("by-handle", "handle\n");
    WriteFile("0", "named\n");
    ASSERT_EQ(Open("by-handle", 0), 0);
    // The text "0" names the file called 0, while the number 0 is the open handle.
    EXPECT_EQ(ReadLine({S("0")}), "named");
    EXPECT_EQ(ReadLine({N(0)}), "handle");
    // Writing by name appends "more" to the file called 0 without a line feed.
    ASSERT_EQ(caller->Call("FileWriteLine", {S("0"), S("more")}), 0);
    EXPECT_EQ(caller->result.AsInt(), 1);
    EXPECT_EQ(ReadFile("0"), "named\nmore");
    EXPECT_EQ(ReadFile("by-handle"), "handle\n");
}

TEST_F(FileHandlesTest, LongLinesComeInPieces) {
    // The line is 65634 characters long. The first read ends with the 'b' at index 65533, and the
    // second starts with the 'c' at 65534.
    std::string longLine(65534 + 100, 'a');
    longLine[65533] = 'b';
    longLine[65534] = 'c';
    WriteFile("long", longLine + "\nnext\n");
    int32_t h = Open("long", 0);
    EXPECT_EQ(ReadLine({N(h)}), longLine.substr(0, 65534));
    EXPECT_EQ(ReadLine({N(h)}), longLine.substr(65534));
    EXPECT_EQ(ReadLine({N(h)}), "next");
    EXPECT_EQ(ReadLine({N(h), N(3)}), "next");  // pieces count as lines
}

TEST_F(FileHandlesTest, WriteByNameAppendsAndCreates) {
    ASSERT_EQ(caller->Call("FileWriteLine", {S("log"), S("ab")}), 0);
    ASSERT_EQ(caller->Call("FileWriteLine", {S("log"), N(1.5)}), 0);
    EXPECT_EQ(ReadFile("log"), "ab1.5");
    // A write by name into a missing directory returns 0.
    ASSERT_EQ(caller->Call("FileWriteLine", {S((dir / "no-such-dir" / "f").string()), S("x")}), 0);
    EXPECT_EQ(caller->result.AsInt(), 0);
}

TEST_F(FileHandlesTest, EndOfRunClosesAndFlushesEveryFile) {
    ASSERT_EQ(Open("a", 2), 0);
    ASSERT_EQ(Open("b", 1), 1);
    ASSERT_EQ(caller->Call("FileWriteLine", {N(0), S("buffered")}), 0);
    ASSERT_EQ(caller->Call("FileWriteLine", {N(1), S("too")}), 0);
    caller.reset();  // the Engine goes away with the run
    // Nothing was closed explicitly, so the contents prove that destroying the engine flushed both
    // files.
    EXPECT_EQ(ReadFile("a"), "buffered");
    EXPECT_EQ(ReadFile("b"), "too");
}
