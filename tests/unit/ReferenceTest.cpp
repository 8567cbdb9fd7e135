// The reference in docs/reference has an entry for every built-in of the
// table ("### Name"), every macro ("### @name") and every option of
// KestroSetOption ("### \"Name\""), each heading spelt as the tables spell
// the name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BuiltinCaller.h"
#include "core/BuiltinTable.h"
#include "engine/Macros.h"
#include "engine/OptionBuiltins.h"

using namespace kestro;
using kestro::test::BuiltinCaller;
using kestro::test::N;
using kestro::test::S;

namespace {

const std::filesystem::path kSourceDir = KESTRO_SOURCE_DIR;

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

// The option names of KestroSetOption's table, read from its source: the
// engine keeps the table to itself.
std::vector<std::string> OptionTableNames() {
    std::ifstream in(kSourceDir / "runner" / "engine" / "OptionBuiltins.cpp");
    std::stringstream source;
    source << in.rdbuf();
    std::string text = source.str();
    size_t start = text.find("kOptions[] = {");
    size_t end = text.find("\n};", start);
    std::vector<std::string> names;
    if (start == std::string::npos || end == std::string::npos) return names;
    std::string table = text.substr(start, end - start);
    const std::regex entry(R"re(\{"([A-Za-z]+)",)re");
    for (std::sregex_iterator it(table.begin(), table.end(), entry), last; it != last; ++it)
        names.push_back((*it)[1]);
    return names;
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
    std::vector<std::string> names = OptionTableNames();
    // What was read from the source must be the table KestroSetOption uses:
    // each name is taken, without the box of an unknown option.
    ASSERT_FALSE(names.empty()) << "no option table found in runner/engine/OptionBuiltins.cpp";
    for (const std::string& name : names) {
        BuiltinCaller call(OptionBuiltins());
        EXPECT_EQ(call.Call("KestroSetOption", {S(name), N(0)}), 0) << name;
        EXPECT_TRUE(call.host.boxes.empty()) << name;
    }
    std::vector<std::string> wanted;
    for (const std::string& name : names) wanted.push_back("\"" + name + "\"");
    ExpectEntries(wanted, "options");
}

}  // namespace
