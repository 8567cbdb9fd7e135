// The editors' files: the syntax definition in editors/ is the one the
// interpreter's tables make and names every keyword, built-in and macro;
// the problem matcher reads every line ks3pack --check writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "CheckReport.h"
#include "Grammar.h"
#include "core/BuiltinTable.h"
#include "core/Token.h"
#include "engine/Macros.h"
#include "engine/ScriptCheck.h"

using namespace kestro;

namespace {

// The source tree, two directory levels above KESTRO_TEST_DATA, where editors/ lives.
const std::filesystem::path kSourceDir = std::filesystem::path(KESTRO_TEST_DATA).parent_path().parent_path();

// Read as binary so the grammar compares byte for byte. A missing file reads as empty text.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The JSON string value after `"key": ` at or after `from`, unescaped.
std::string JsonString(const std::string& json, const std::string& key, size_t from = 0) {
    size_t at = json.find("\"" + key + "\": \"", from);
    if (at == std::string::npos) return {};
    std::string value;
    // The value starts key.size() + 5 characters past the match: the two quotes around the key,
    // the colon, the blank and the value's opening quote. A backslash keeps the next character as
    // it is, so an escaped quote does not end the value.
    for (size_t i = at + key.size() + 5; i < json.size() && json[i] != '"'; ++i) {
        if (json[i] == '\\' && i + 1 < json.size()) ++i;
        value += json[i];
    }
    return value;
}

// The names of the alternation "(?:A|B|C)" of the rule named `scope`.
std::set<std::string> NamesOfRule(const std::string& grammar, const std::string& scope) {
    // Takes the text between the first "(?:" of the rule's match and the next ')', and splits it
    // at '|'. A rule that is not found gives an empty set, so every wanted name is then reported.
    size_t rule = grammar.find("\"name\": \"" + scope + "\", \"match\"");
    if (rule == std::string::npos) return {};
    std::string match = JsonString(grammar, "match", rule);
    size_t open = match.find("(?:");
    size_t close = match.find(')', open);
    std::set<std::string> names;
    std::stringstream list(match.substr(open + 3, close - open - 3));
    for (std::string name; std::getline(list, name, '|');) names.insert(name);
    return names;
}

// The wanted names absent from the set, each after a blank. The result is empty when none is
// missing, so a failure prints the names themselves.
std::string Missing(const std::set<std::string>& names, const std::vector<std::string>& wanted) {
    std::string missing;
    for (const std::string& name : wanted)
        if (!names.contains(name)) missing += " " + name;
    return missing;
}

}  // namespace

TEST(EditorSupportTest, GrammarIsTheGeneratedOne) {
    EXPECT_EQ(ReadFile(kSourceDir / "editors" / "kestro.tmLanguage.json"), KestroGrammar())
        << "editors/kestro.tmLanguage.json is out of date: build/native/ks3grammar > editors/kestro.tmLanguage.json";
}

TEST(EditorSupportTest, GrammarNamesEveryBuiltinMacroAndKeyword) {
    const std::string grammar = ReadFile(kSourceDir / "editors" / "kestro.tmLanguage.json");
    ASSERT_FALSE(grammar.empty());
    std::vector<std::string> builtins;
    for (int32_t i = 0; i < kBuiltinCount; ++i) builtins.emplace_back(BuiltinName(i));
    EXPECT_EQ(Missing(NamesOfRule(grammar, "support.function.builtin.kestro"), builtins), "");
    std::vector<std::string> macros(MacroNames().begin(), MacroNames().end());
    EXPECT_EQ(Missing(NamesOfRule(grammar, "support.constant.macro.kestro"), macros), "");
    // The four scopes are merged into one set. The size check then shows that, across them, only
    // keyword names appear.
    std::set<std::string> keywords;
    for (const char* scope : {"keyword.control.kestro", "keyword.operator.word.kestro", "storage.modifier.kestro",
                              "storage.type.function.kestro"}) {
        std::set<std::string> names = NamesOfRule(grammar, scope);
        keywords.insert(names.begin(), names.end());
    }
    std::vector<std::string> wanted;
    for (int32_t i = 0; i < kKeywordCount; ++i) wanted.emplace_back(KeywordName(static_cast<Keyword>(i)));
    EXPECT_EQ(Missing(keywords, wanted), "");
    EXPECT_EQ(keywords.size(), static_cast<size_t>(kKeywordCount));
}

// Every kind of finding line: with a column, of a line as a whole, and
// under a path with blanks, parentheses and a drive.
TEST(EditorSupportTest, ProblemMatcherReadsCheckLines) {
    const std::string matcher = ReadFile(kSourceDir / "editors" / "ks3pack-problem-matcher.json");
    // JsonString has already undone the JSON escapes, so the pattern is the regular expression
    // itself.
    const std::regex pattern(JsonString(matcher, "regexp"));
    ScriptLineStore lines;
    // The four lines give at least three findings, and at least one of them covers a whole line,
    // which later code checks.
    AddScriptText(lines, "$x = 1 +\nIf $x Then\nNoSuchFunction(1)\n  MsgBox(0, \"a\")\n");
    lines.Freeze();
    std::vector<Finding> findings = CheckScript(lines);
    ASSERT_GE(findings.size(), 3u);
    bool wholeLine = false;
    // The second path, with its drive colon, blanks and parentheses, must still come back whole in
    // group 1.
    for (const char* path : {"hello.ks3", "C:\\My Scripts (old)\\a b.ks3"}) {
        for (const Finding& finding : findings) {
            std::string line = pack::FindingLine(path, lines, finding);
            SCOPED_TRACE(line);
            std::smatch parts;
            ASSERT_TRUE(std::regex_match(line, parts, pattern));
            EXPECT_EQ(parts[1].str(), path);
            EXPECT_EQ(parts[2].str(), std::to_string(lines.LineNumber(finding.line)));
            // Group 3 matches only when the finding has a column, so a finding of a whole line
            // must not make one up.
            EXPECT_EQ(parts[3].matched, finding.column >= 0);
            EXPECT_EQ(parts[4].str(), "error");
            EXPECT_EQ(parts[5].str(), std::to_string(static_cast<int>(finding.message)));
            EXPECT_FALSE(parts[6].str().empty());
            wholeLine = wholeLine || finding.column < 0;
        }
    }
    EXPECT_TRUE(wholeLine) << "no finding of a line as a whole was tried";
}
