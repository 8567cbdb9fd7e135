/*
 * Checks the built-in table: the name and argument bounds at fixed indexes, lookup by name that
 * folds only ASCII letters, unique names, and bounds with min at most max. It also checks that
 * every handler family registers each known name once, with a handler and never on the UNUSED
 * entry.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/CoreBuiltins.h"
#include "engine/OptionBuiltins.h"
#include "host/HotKeyBuiltins.h"
#include "host/TrayBuiltins.h"
#include "startup/Families.h"
#include "core/BuiltinTable.h"

using namespace kestro;

namespace {

TEST(BuiltinTableTest, EntriesInTheirFixedPlaces) {
    // Pins the index, name and minimum and maximum argument counts of a sample of entries.
    // FindBuiltin must map each name back to its index.
    const struct { int32_t index; const char* name; int32_t min; int32_t max; } cases[] = {
        {0, "Chr", 1, 1},          {5, "MsgBox", 3, 4},       {8, "Sleep", 1, 1},
        {9, "WinWaitActive", 1, 3}, {23, "UNUSED", 1, 1},     {27, "WinMinimizeAll", 0, 0},
        {49, "StringLen", 1, 1},   {87, "UBound", 1, 2},      {111, "SetError", 1, 1},
        {119, "Random", 0, 2},     {122, "SplashTextOn", 2, 10}, {140, "RunAsSet", 0, 3},
        {153, "WinMenuSelectItem", 3, 9}, {163, "KestroSetOption", 2, 2}, {174, "Call", 1, 1},
        {179, "FileSetTime", 2, 4}, {180, "StringFormat", 1, 33},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuiltinName(c.index), c.name);
        EXPECT_EQ(BuiltinMin(c.index), c.min);
        EXPECT_EQ(BuiltinMax(c.index), c.max);
        EXPECT_EQ(FindBuiltin(c.name), c.index);
    }
}

TEST(BuiltinTableTest, NamesAreUniqueAndBoundsOrdered) {
    std::set<std::string> folded;
    int widest = 0;
    for (int32_t i = 0; i < kBuiltinCount; ++i) {
        std::string name(BuiltinName(i));
        // Names are compared in lower case, so no two entries can differ only by case. That keeps
        // case-folded lookup unambiguous.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(folded.insert(name).second) << name;
        EXPECT_EQ(FindBuiltin(BuiltinName(i)), i);
        EXPECT_LE(BuiltinMin(i), BuiltinMax(i)) << name;
        if (BuiltinMax(i) > 10) ++widest;
    }
    // StringFormat, at most 33 arguments, must be the only entry that takes more than 10.
    EXPECT_EQ(widest, 1);  // StringFormat only
}

TEST(BuiltinTableTest, LookupFoldsOnlyAToZ) {
    EXPECT_EQ(FindBuiltin("strinGLEN"), 49);
    EXPECT_EQ(FindBuiltin("STRINGLEN"), 49);
    EXPECT_EQ(FindBuiltin("unused"), 23);
    // A name must match in full: a prefix, a longer name, an empty name or a name followed by a
    // non-ASCII byte all give -1.
    EXPECT_EQ(FindBuiltin("StringLe"), -1);
    EXPECT_EQ(FindBuiltin("StringLenX"), -1);
    EXPECT_EQ(FindBuiltin(""), -1);
    EXPECT_EQ(FindBuiltin("Chr\xC4"), -1);
}

// Every registered handler must land on an entry of the table, once.
TEST(BuiltinTableTest, FamiliesRegisterKnownNamesOnce) {
    std::set<int32_t> seen;
    // Collects the core, option, hot-key and tray families plus the portable ones. Each
    // registration must name a table entry in the table's own spelling, and no index may be
    // claimed twice.
    std::vector<BuiltinFamily> families = {CoreBuiltins, OptionBuiltins, HotKeyBuiltins, TrayBuiltins};
    for (BuiltinFamily family : PortableFamilies()) families.push_back(family);
    for (BuiltinFamily family : families) {
        for (const BuiltinRegistration& registration : family()) {
            SCOPED_TRACE(std::string(registration.name));
            int32_t index = FindBuiltin(registration.name);
            ASSERT_GE(index, 0);
            EXPECT_EQ(BuiltinName(index), registration.name);  // the table's own spelling
            EXPECT_NE(index, kUnusedBuiltin);
            EXPECT_NE(registration.handler, nullptr);
            EXPECT_TRUE(seen.insert(index).second);
        }
    }
    // UBound and SetError must be among the registered handlers, because the dispatch tests run
    // them.
    EXPECT_TRUE(seen.count(FindBuiltin("UBound")));
    EXPECT_TRUE(seen.count(FindBuiltin("SetError")));
}

}  // namespace
