// The reference in docs/reference has an entry for every built-in of the
// table ("### Name"), every macro ("### @name") and every option of
// KestroSetOption ("### \"Name\""), each heading spelt as the tables spell
// the name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/BuiltinTable.h"
#include "engine/Macros.h"
#include "core/ScriptLineStore.h"
#include "engine/OptionBuiltins.h"
#include "engine/ScriptCheck.h"

using namespace kestro;

namespace {

// The checkout: the test data lives in its tests/data.
const std::filesystem::path kSourceDir = std::filesystem::path(KESTRO_TEST_DATA).parent_path().parent_path();

std::string TrimEnd(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.pop_back();
    return text;
}

// What follows "### " on every third-level heading of the reference's files;
// lines inside fenced code blocks are no headings.
std::set<std::string> EntryHeadings() {
    std::set<std::string> headings;
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(kSourceDir / "docs" / "reference", error)) {
        if (file.path().extension() != ".md") continue;
        std::ifstream in(file.path());
        bool inCode = false;
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("```")) inCode = !inCode;
            else if (!inCode && line.starts_with("### ")) headings.insert(TrimEnd(line.substr(4)));
        }
    }
    return headings;
}

// Fails naming every heading of `wanted` that the reference lacks.
void ExpectEntries(const std::vector<std::string>& wanted, const char* what) {
    std::set<std::string> headings = EntryHeadings();
    std::vector<std::string> missing;
    for (const std::string& heading : wanted)
        if (!headings.contains(heading)) missing.push_back(heading);
    std::string list;
    for (const std::string& heading : missing) list += "\n  ### " + heading;
    EXPECT_TRUE(missing.empty()) << missing.size() << " " << what << " without an entry in docs/reference:" << list;
}

TEST(ReferenceTest, EveryBuiltinHasAnEntry) {
    std::vector<std::string> wanted;
    for (int32_t index = 0; index < kBuiltinCount; ++index) wanted.emplace_back(BuiltinName(index));
    ExpectEntries(wanted, "built-ins");
}

TEST(ReferenceTest, EveryMacroHasAnEntry) {
    std::vector<std::string> wanted;
    for (std::string_view name : MacroNames()) wanted.push_back("@" + std::string(name));
    ExpectEntries(wanted, "macros");
}

TEST(ReferenceTest, EveryOptionHasAnEntry) {
    std::vector<std::string> wanted;
    for (std::string_view name : OptionNames()) wanted.push_back("\"" + std::string(name) + "\"");
    ExpectEntries(wanted, "options");
}

// The examples of the documentation (the reference, the tutorial and the
// other pages) are scripts of the language: each passes the check before a
// run, but for the calls of functions it leaves out.
TEST(ReferenceTest, ExamplesPassTheCheck) {
    std::error_code error;
    int examples = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(kSourceDir / "docs", error)) {
        if (file.path().extension() != ".md") continue;
        std::ifstream in(file.path());
        std::string text;
        bool inExample = false;
        int firstLine = 0, number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (!inExample && line.starts_with("```ks3")) {
                inExample = true;
                firstLine = number + 1;
                text.clear();
            } else if (inExample && line.starts_with("```")) {
                inExample = false;
                ++examples;
                ScriptLineStore lines;
                AddScriptText(lines, text);
                lines.Freeze();
                for (const Finding& finding : CheckScript(lines)) {
                    if (finding.message == Msg::UnknownFunction) continue;
                    ADD_FAILURE() << file.path().lexically_relative(kSourceDir).string() << ":" << firstLine + lines.LineNumber(finding.line) - 1
                                  << ": error " << static_cast<int>(finding.message) << ": "
                                  << MessageText(finding.message);
                }
            } else if (inExample) {
                text += line + "\n";
            }
        }
    }
    EXPECT_GT(examples, 100);
}

}  // namespace
