/*
 * Checks the @ macros as a script sees them, by evaluating expressions in a ScriptFixture whose
 * HeadlessHost supplies time, registry values, version records, addresses and desktop size. Most
 * tests set host fields, then read macros back through ValueOf or TextOfMacro, which fail the test
 * on any error box. VersionedScript builds its own host and Engine because the version record is
 * read when the Engine is made. The last tests cover the script path macros, that RunProgram sets
 * them before a line runs, and the error for an unknown name.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ScriptFixture.h"
#include "engine/Macros.h"
#include "engine/ScriptPaths.h"
#include "startup/Startup.h"

using namespace kestro;
using kestro::test::HeadlessHost;
using kestro::test::ScriptFixture;
using kestro::test::TextOf;

namespace {

constexpr const char* kShellFolders = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The value of one expression; fails the test on an error box.
Variant ValueOf(ScriptFixture& script, std::string_view expression) {
    Variant out;
    EXPECT_EQ(script.Evaluate(expression, out), 0) << expression;
    EXPECT_TRUE(script.host.boxes.empty()) << expression << ": " << script.ErrorMessage();
    // Clearing the boxes lets the next read in the same fixture start with none.
    script.host.boxes.clear();
    return out;
}

std::string TextOfMacro(ScriptFixture& script, std::string_view expression) {
    Variant v = ValueOf(script, expression);
    EXPECT_TRUE(v.IsString()) << expression;
    return v.AsString();
}

TEST(MacrosTest, AllNamesInLookupOrder) {
    const std::vector<std::string_view> expected = {
        "error", "SEC", "MIN", "HOUR", "MDAY", "MON", "YEAR", "WDAY", "YDAY", "ProgramFilesDir",
        "CommonFilesDir", "MyDocumentsDir", "AppDataCommonDir", "DesktopCommonDir", "DocumentsCommonDir",
        "FavoritesCommonDir", "ProgramsCommonDir", "StartMenuCommonDir", "StartupCommonDir", "AppDataDir",
        "DesktopDir", "FavoritesDir", "ProgramsDir", "StartMenuDir", "StartupDir", "Computername", "WindowsDir",
        "SystemDir", "SW_HIDE", "SW_MINIMIZE", "SW_MAXIMIZE", "SW_RESTORE", "SW_SHOW", "ScriptFullPath",
        "ScriptName", "ScriptDir", "WorkingDir", "OSType", "OSVersion", "OSBuild", "OSServicePack", "OSLang",
        "KestroVersion", "IPAddress1", "IPAddress2", "IPAddress3", "IPAddress4", "CR", "LF", "CRLF",
        "DesktopWidth", "DesktopHeight", "Compiled", "Comspec", "TAB", "UserName", "TempDir",
    };
    // The names come in lookup order and number 57. Each is then read as written and in upper
    // case, since lookup ignores case.
    auto names = MacroNames();
    ASSERT_EQ(names.size(), 57u);
    EXPECT_EQ(std::vector<std::string_view>(names.begin(), names.end()), expected);
    // Every one of them reads without an error, in any case.
    ScriptFixture script;
    for (std::string_view name : names) {
        ValueOf(script, "@" + std::string(name));
        std::string upper(name);
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        ValueOf(script, "@" + upper);
    }
}

TEST(MacrosTest, FixedValuesAndTheirKinds) {
    // The window-show macros and @Compiled are numbers, @SW_HIDE being 0. CR, LF, CRLF and TAB are
    // texts, so StringLen of @CRLF & @TAB counts 2 + 1 = 3.
    const struct { const char* macro; bool isString; const char* text; int32_t number; } cases[] = {
        {"@CR", true, "\r", 0},        {"@LF", true, "\n", 0},        {"@CRLF", true, "\r\n", 0},
        {"@crlf", true, "\r\n", 0},    {"@TAB", true, "\t", 0},       {"@SW_HIDE", false, "", 0},
        {"@SW_MINIMIZE", false, "", 6}, {"@SW_MAXIMIZE", false, "", 3}, {"@sw_restore", false, "", 9},
        {"@SW_SHOW", false, "", 5},    {"@Compiled", false, "", 1},
    };
    ScriptFixture script;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.macro);
        Variant v = ValueOf(script, c.macro);
        EXPECT_EQ(v.IsString(), c.isString);
        if (c.isString)
            EXPECT_EQ(v.AsString(), c.text);
        else
            EXPECT_EQ(v.AsInt(), c.number);
    }
    EXPECT_EQ(ValueOf(script, "StringLen(@CRLF & @TAB)").AsInt(), 3);
}

TEST(MacrosTest, ErrorReadsTheEnginesCode) {
    ScriptFixture script;
    script.engine.errorCode = -2;
    Variant v = ValueOf(script, "@error");
    EXPECT_TRUE(v.IsNumber());
    EXPECT_EQ(v.AsInt(), -2);
}

TEST(MacrosTest, TimeMacrosAreTextsWithLeadingZeros) {
    ScriptFixture script;
    // The fields run seconds, minutes, hours, day of month, month, year, day of week and day of
    // year. The first five are padded to two digits, so 5 seconds reads "05", while day of year 3
    // reads "3".
    script.host.localTime = LocalTime{5, 7, 0, 3, 1, 2024, 1, 3};
    const struct { const char* macro; const char* text; } cases[] = {
        {"@SEC", "05"}, {"@MIN", "07"}, {"@HOUR", "00"}, {"@MDAY", "03"}, {"@MON", "01"},
        {"@YEAR", "2024"}, {"@WDAY", "1"}, {"@YDAY", "3"}, {"@YEAR & @MON", "202401"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.macro);
        EXPECT_EQ(TextOfMacro(script, c.macro), c.text);
    }
    script.host.localTime = LocalTime{59, 59, 23, 31, 12, 1999, 7, 365};
    // The texts "23", "59", "59", "31", "12", "7" and "365" joined in order.
    EXPECT_EQ(TextOfMacro(script, "@HOUR & @MIN & @SEC & @MDAY & @MON & @WDAY & @YDAY"), "2359593112" "7365");
}

TEST(MacrosTest, FolderMacrosReadTheShellFoldersAndFallBack) {
    ScriptFixture script;
    auto& reg = script.host.registry;
    reg[{RegistryRoot::CurrentUser, kShellFolders, "Desktop"}] = "C:\\u\\Desktop";
    reg[{RegistryRoot::CurrentUser, kShellFolders, "Programs"}] = "C:\\u\\Programs";
    reg[{RegistryRoot::CurrentUser, kShellFolders, "Personal"}] = "C:\\u\\Docs\\\\";
    reg[{RegistryRoot::LocalMachine, kShellFolders, "Common Programs"}] = "C:\\all\\Programs";
    reg[{RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir"}] =
        "C:\\Program Files";
    // A common folder with no value falls back to the user's folder of the same kind, and is empty
    // when that is unset too, as for the start menu. Of a trailing pair of backslashes only the
    // last is removed. @ProgramFilesDir reads its own key, and @CommonFilesDir is empty with no
    // value set.
    const struct { const char* macro; const char* text; } cases[] = {
        {"@DesktopDir", "C:\\u\\Desktop"},
        // An empty common folder is the user's own.
        {"@DesktopCommonDir", "C:\\u\\Desktop"},
        {"@ProgramsCommonDir", "C:\\all\\Programs"},
        {"@StartMenuCommonDir", ""},
        {"@AppDataCommonDir", ""},
        // Only one trailing backslash goes.
        {"@MyDocumentsDir", "C:\\u\\Docs\\"},
        {"@ProgramFilesDir", "C:\\Program Files"},
        {"@CommonFilesDir", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.macro);
        EXPECT_EQ(TextOfMacro(script, c.macro), c.text);
    }
}

// The version record is read when the Engine is made, so each case has
// its own host and engine.
struct VersionedScript {
    // HostWith fills the version into the host before the Engine member is built from it.
    explicit VersionedScript(OsVersionInfo version) : host(HostWith(version)) {}
    static HeadlessHost HostWith(OsVersionInfo version) {
        HeadlessHost host;
        host.osVersion = std::move(version);
        return host;
    }
    // Members are built in declaration order, so host and lines exist before engine, which is
    // given both.
    HeadlessHost host;
    ScriptLineStore lines;
    Engine engine{host, host, lines};

    std::string Text(std::string_view expression) {
        lines.Clear();
        lines.AddLine(1, std::string(expression), -1);
        lines.Freeze();
        engine.frame.currentLine = 1;
        TokenList tokens;
        Variant out;
        int pos = 0;
        EXPECT_EQ(Tokenize(engine, expression, tokens), 0);
        EXPECT_EQ(EvaluateExpression(engine, tokens, pos, out), 0);
        return out.AsString();
    }
};

TEST(MacrosTest, VersionMacrosFollowTheRecord) {
    VersionedScript xp(OsVersionInfo{5, 1, 2600, kPlatformNT, "Service Pack 3 "});
    // The service pack's trailing space is trimmed. For platform 1 the build is the low 16 bits of
    // 0x040A0898, 0x0898 = 2200, and " A " is trimmed on both sides.
    EXPECT_EQ(xp.Text("@OSType & \"/\" & @OSVersion & \"/\" & @OSBuild & \"/\" & @OSServicePack"),
              "WIN32_NT/WIN_XP/2600/Service Pack 3");
    VersionedScript win98(OsVersionInfo{4, 10, 0x040A0898, 1, " A "});
    EXPECT_EQ(win98.Text("@OSType & \"/\" & @OSVersion & \"/\" & @OSBuild & \"/\" & @OSServicePack"),
              "WIN32_WINDOWS/WIN_98/2200/A");
}

TEST(MacrosTest, LanguageByFamily) {
    const char* nls = "SYSTEM\\CurrentControlSet\\Control\\Nls\\Language";
    const char* locale = ".DEFAULT\\Control Panel\\Desktop\\ResourceLocale";
    VersionedScript xp(OsVersionInfo{5, 1, 2600, kPlatformNT, ""});
    // Version 5.1 reads InstallLanguage, while 4.0 reads the Default value of the same key from
    // the same registry.
    xp.host.registry[{RegistryRoot::LocalMachine, nls, "InstallLanguage"}] = "0407";
    xp.host.registry[{RegistryRoot::LocalMachine, nls, "Default"}] = "0409";
    EXPECT_EQ(xp.Text("@OSLang"), "0407");
    VersionedScript nt4(OsVersionInfo{4, 0, 1381, kPlatformNT, ""});
    nt4.host.registry = xp.host.registry;
    EXPECT_EQ(nt4.Text("@OSLang"), "0409");

    // Version 4.90 on platform 1 reads the locale under Users and drops its first four characters.
    // "00000409" gives "0409" and "00409" gives "9"; a four-character or missing value gives
    // nothing.
    const struct { const char* stored; const char* lang; } cases[] = {
        {"00000409", "0409"}, {"0409", ""}, {"00409", "9"}, {nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        VersionedScript me(OsVersionInfo{4, 90, 0, 1, ""});
        if (c.stored) me.host.registry[{RegistryRoot::Users, locale, ""}] = c.stored;
        EXPECT_EQ(me.Text("@OSLang"), c.lang);
    }
}

TEST(MacrosTest, ProgramVersionFromTheVersionBlock) {
    ScriptFixture script;
    // With no version block the macro is empty. Otherwise the four parts are the high and low 16
    // bits of MS then LS, so 0xFFFF0001 and 0x00020003 give 65535.1.2.3.
    EXPECT_EQ(TextOfMacro(script, "@KestroVersion"), "");
    script.host.hasFileVersion = true;
    script.host.fileVersionMS = 0x00030000;
    script.host.fileVersionLS = 0;
    EXPECT_EQ(TextOfMacro(script, "@KestroVersion"), "3.0.0.0");
    script.host.fileVersionMS = 0xFFFF0001;
    script.host.fileVersionLS = 0x00020003;
    EXPECT_EQ(TextOfMacro(script, "@KestroVersion"), "65535.1.2.3");
}

TEST(MacrosTest, AddressesPastTheListAreZero) {
    ScriptFixture script;
    EXPECT_EQ(TextOfMacro(script, "@IPAddress1"), "0.0.0.0");
    script.host.addresses = {"192.168.1.5", "10.0.0.2"};
    EXPECT_EQ(TextOfMacro(script, "@IPAddress1 & \"|\" & @IPAddress2 & \"|\" & @IPAddress3 & \"|\" & @IPAddress4"),
              "192.168.1.5|10.0.0.2|0.0.0.0|0.0.0.0");
}

TEST(MacrosTest, SystemValues) {
    ScriptFixture script;
    script.host.desktopRight = 1024;
    script.host.desktopBottom = 768;
    // Width and height come from the host's desktop right and bottom values.
    EXPECT_EQ(ValueOf(script, "@DesktopWidth").AsInt(), 1024);
    EXPECT_EQ(ValueOf(script, "@DesktopHeight").AsInt(), 768);
    ::setenv("COMSPEC", "C:\\windows\\system32\\cmd.exe", 1);
    ::setenv("TEMP", "C:\\temp dir", 1);
    EXPECT_EQ(TextOfMacro(script, "@Comspec"), "C:\\windows\\system32\\cmd.exe");
    EXPECT_EQ(TextOfMacro(script, "@TempDir"), "C:\\temp dir");
    ::unsetenv("TEMP");
    // With TEMP unset, @TempDir is empty rather than an error.
    EXPECT_EQ(TextOfMacro(script, "@TempDir"), "");
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // @WorkingDir matches the process's current directory from getcwd.
    EXPECT_EQ(TextOfMacro(script, "@WorkingDir"), cwd);
    EXPECT_EQ(TextOfMacro(script, "@WindowsDir"), "");
}

TEST(MacrosTest, ScriptPathsSplitAtTheLastBackslash) {
    // The name is the text after the last backslash, and the dir is the text before it, without
    // that backslash. With none, the dir is empty and the name is the whole path.
    const struct { const char* path; const char* name; const char* dir; } cases[] = {
        {"C:\\tools\\sub\\job.exe", "job.exe", "C:\\tools\\sub"},
        {"C:\\job.exe", "job.exe", "C:"},
        {"job.exe", "job.exe", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ScriptFixture script;
        SetScriptPaths(script.engine, c.path);
        EXPECT_EQ(TextOfMacro(script, "@ScriptFullPath"), c.path);
        EXPECT_EQ(TextOfMacro(script, "@ScriptName"), c.name);
        EXPECT_EQ(TextOfMacro(script, "@ScriptDir"), c.dir);
    }
}

TEST(MacrosTest, ScriptPathsAreSetBeforeTheFirstLine) {
    ScriptFixture script;
    script.host.programPath = "C:\\jobs\\nightly.exe";
    ArgumentVector args;
    // The /c argument runs the quoted line, and @ScriptDir and @ScriptName already come from
    // programPath when it does.
    SplitCommandLine("/c \"$p = @ScriptDir & '|' & @ScriptName\"", args);
    LaunchOptions options;
    RunProgram(script.engine, args, options);
    ASSERT_NE(script.Var("p"), nullptr) << script.ErrorMessage();
    EXPECT_EQ(script.Var("p")->AsString(), "C:\\jobs|nightly.exe");
}

TEST(MacrosTest, UnknownMacroIsError134AtTheMacro) {
    // The marker column is the '@' of the unknown name. "@errors" is not read as "error" plus
    // text, "@IPAddress5" lies past the four addresses, and a bare "@" at column 11 is unknown
    // too.
    const struct { const char* line; int column; } cases[] = {
        {"$x = @NoSuchMacro", 5}, {"$x = 1 + @errors", 9}, {"$x = @IPAddress5", 5}, {"$x = @CR & @", 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptFixture script;
        script.Run({c.line, "$after = 1"});
        EXPECT_EQ(script.ErrorMessage(), TextOf(Msg::UnknownMacro));
        EXPECT_EQ(script.MarkerColumn(), c.column);
        // $after stays unset, so the run stops at the failing line.
        EXPECT_EQ(script.Var("after"), nullptr);
    }
}

}  // namespace
