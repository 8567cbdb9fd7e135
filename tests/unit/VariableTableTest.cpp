#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>

#include "core/VariableTable.h"

using namespace kestro;

namespace {

TEST(VariableTableTest, NamesFoldWithTheCodePage) {
    VariableTable table;
    ASSERT_TRUE(table.Assign("A", Variant::FromInt(1), ScopeMode::Any));
    ASSERT_NE(table.Find("a", ScopeMode::Any), nullptr);
    EXPECT_EQ(table.Find("a", ScopeMode::Any)->AsInt(), 1);
    // Accented capitals of the ANSI code page fold too.
    ASSERT_TRUE(table.Assign("\xC4pfel", Variant::FromInt(2), ScopeMode::Any));
    ASSERT_NE(table.Find("\xE4PFEL", ScopeMode::Any), nullptr);
    EXPECT_EQ(table.Find("\xE4PFEL", ScopeMode::Any)->AsInt(), 2);
    EXPECT_EQ(table.Find("b", ScopeMode::Any), nullptr);
}

TEST(VariableTableTest, AssignFindsTheCurrentLevelThenTheGlobals) {
    VariableTable table;
    table.Assign("g", Variant::FromInt(1), ScopeMode::Any);
    table.EnterScope();
    // An existing global is assigned, a new name becomes a local.
    table.Assign("g", Variant::FromInt(2), ScopeMode::Any);
    table.Assign("z", Variant::FromInt(3), ScopeMode::Any);
    // Local shadows the global; Global reaches it from inside.
    table.Assign("g", Variant::FromInt(4), ScopeMode::LocalOnly);
    EXPECT_EQ(table.Find("g", ScopeMode::Any)->AsInt(), 4);
    EXPECT_EQ(table.Find("g", ScopeMode::GlobalOnly)->AsInt(), 2);
    table.Assign("w", Variant::FromInt(5), ScopeMode::GlobalOnly);
    EXPECT_EQ(table.Find("w", ScopeMode::LocalOnly), nullptr);
    table.LeaveScope();
    EXPECT_EQ(table.level(), 0);
    EXPECT_EQ(table.Find("g", ScopeMode::Any)->AsInt(), 2);
    EXPECT_EQ(table.Find("z", ScopeMode::Any), nullptr);
    EXPECT_EQ(table.Find("w", ScopeMode::Any)->AsInt(), 5);
    // At level 0 a local search looks at the globals.
    EXPECT_EQ(table.Find("w", ScopeMode::LocalOnly)->AsInt(), 5);
    table.LeaveScope();
    EXPECT_EQ(table.level(), 0);
}

TEST(VariableTableTest, NestedLevelsSeeOnlyTheirOwnLocals) {
    VariableTable table;
    table.EnterScope();
    table.Assign("x", Variant::FromInt(1), ScopeMode::Any);
    table.EnterScope();
    EXPECT_EQ(table.Find("x", ScopeMode::Any), nullptr);
    table.Assign("x", Variant::FromInt(2), ScopeMode::Any);
    table.LeaveScope();
    EXPECT_EQ(table.Find("x", ScopeMode::Any)->AsInt(), 1);
}

TEST(VariableTableTest, ReferencesStandForTheirTarget) {
    VariableTable table;
    table.Assign("outer", Variant::FromInt(1), ScopeMode::Any);
    Variant* outer = table.Find("outer", ScopeMode::Any);
    const VariableName p = MakeVariableName("P");
    EXPECT_FALSE(table.BindReference(p, outer));  // only inside a call
    table.EnterScope();
    EXPECT_FALSE(table.BindReference(p, nullptr));
    ASSERT_TRUE(table.BindReference(p, outer));
    EXPECT_EQ(table.Find("p", ScopeMode::Any), outer);
    table.Find("p", ScopeMode::Any)->SetInt(9);
    // Assign writes the entry's own value, not through the reference.
    table.Assign("p", Variant::FromInt(5), ScopeMode::Any);
    EXPECT_EQ(outer->AsInt(), 9);
    table.LeaveScope();
    EXPECT_EQ(table.Find("outer", ScopeMode::Any)->AsInt(), 9);
}

TEST(VariableTableTest, PointersStayValidWhileOthersComeAndGo) {
    VariableTable table;
    table.Assign("keep", Variant::FromInt(7), ScopeMode::Any);
    Variant* keep = table.Find("keep", ScopeMode::Any);
    table.EnterScope();
    for (int i = 0; i < 100; ++i) table.Assign("v" + std::to_string(i), Variant(), ScopeMode::Any);
    table.LeaveScope();
    EXPECT_EQ(keep, table.Find("keep", ScopeMode::Any));
    EXPECT_EQ(keep->AsInt(), 7);
}

TEST(VariableTableTest, HoldsAtMost1024Variables) {
    VariableTable table;
    for (size_t i = 0; i < kMaxVariables; ++i)
        ASSERT_TRUE(table.Assign("v" + std::to_string(i), Variant(), ScopeMode::Any));
    EXPECT_FALSE(table.Assign("extra", Variant(), ScopeMode::Any));
    EXPECT_EQ(table.Find("extra", ScopeMode::Any), nullptr);
    EXPECT_TRUE(table.Assign("v5", Variant::FromInt(5), ScopeMode::Any));  // existing ones still work
    table.EnterScope();
    const VariableName r = MakeVariableName("r");
    EXPECT_FALSE(table.BindReference(r, table.Find("v1", ScopeMode::Any)));
    EXPECT_FALSE(table.BindParameter(r, Variant()));
    table.LeaveScope();
    table.DestroyAll();
    EXPECT_TRUE(table.Assign("extra", Variant(), ScopeMode::Any));
}

// Parameters live in the call's frame: they count against the limit, and a
// caller's stay where they are while deeper calls bind theirs.
TEST(VariableTableTest, ParametersBelongToTheirCall) {
    VariableTable table;
    const VariableName n = MakeVariableName("N");
    std::vector<Variant*> outer;
    for (int depth = 0; depth < 300; ++depth) {
        table.EnterScope();
        ASSERT_TRUE(table.BindParameter(n, Variant::FromInt(depth)));
        outer.push_back(table.Find(n, ScopeMode::Any));
        EXPECT_EQ(table.Find("n", ScopeMode::GlobalOnly), nullptr);
    }
    for (int depth = 0; depth < 300; ++depth) EXPECT_EQ(outer[static_cast<size_t>(depth)]->AsInt(), depth);
    // A second parameter of one name assigns the first; Assign reaches it.
    ASSERT_TRUE(table.BindParameter(n, Variant::FromInt(-1)));
    table.Assign("n", Variant::FromInt(-2), ScopeMode::LocalOnly);
    EXPECT_EQ(outer.back(), table.Find(n, ScopeMode::Any));
    EXPECT_EQ(outer.back()->AsInt(), -2);
    // 300 parameters and 724 variables fill the table.
    for (int i = 0; i < 724; ++i) ASSERT_TRUE(table.Assign("v" + std::to_string(i), Variant(), ScopeMode::GlobalOnly));
    EXPECT_FALSE(table.Assign("extra", Variant(), ScopeMode::Any));
    table.LeaveScope();
    EXPECT_EQ(table.Find(n, ScopeMode::Any)->AsInt(), 298);
    EXPECT_TRUE(table.Assign("extra", Variant(), ScopeMode::Any));
}

// A lookup kept by a line holds while its call runs, and not into the next
// call at the same depth, whose parameter is another.
TEST(VariableTableTest, KeptLookupsDoNotCrossCalls) {
    VariableTable table;
    const VariableName k = MakeVariableName("k");
    LookupCache cache;
    table.EnterScope();
    table.BindParameter(k, Variant::FromInt(1));
    EXPECT_EQ(table.Find(k, cache)->AsInt(), 1);
    table.EnterScope();
    table.BindParameter(k, Variant::FromInt(2));
    LookupCache inner;
    EXPECT_EQ(table.Find(k, inner)->AsInt(), 2);
    table.LeaveScope();
    EXPECT_EQ(table.Find(k, cache)->AsInt(), 1);
    table.LeaveScope();
    table.EnterScope();
    EXPECT_EQ(table.Find(k, cache), nullptr);
    table.BindParameter(k, Variant::FromInt(3));
    EXPECT_EQ(table.Find(k, cache)->AsInt(), 3);
    table.EnterScope();
    EXPECT_EQ(table.Find(k, inner), nullptr);
    table.LeaveScope();
    EXPECT_EQ(table.Find(k, cache)->AsInt(), 3);
}

// A kept lookup of a local finds it again by its place in the next call,
// checks the name there, and falls back to a search.
TEST(VariableTableTest, KeptLookupsOfLocalsFollowTheirPlace) {
    VariableTable table;
    table.Assign("b", Variant::FromInt(100), ScopeMode::GlobalOnly);
    const VariableName b = MakeVariableName("B");
    LookupCache cache;
    table.EnterScope();
    table.Assign("a", Variant::FromInt(1), ScopeMode::LocalOnly);
    table.Assign("b", Variant::FromInt(2), ScopeMode::LocalOnly);
    EXPECT_EQ(table.Find(b, cache)->AsInt(), 2);
    table.LeaveScope();
    table.EnterScope();
    // The place where b was now holds a.
    table.Assign("b", Variant::FromInt(3), ScopeMode::LocalOnly);
    table.Assign("a", Variant::FromInt(4), ScopeMode::LocalOnly);
    EXPECT_EQ(table.Find(b, cache)->AsInt(), 3);
    table.LeaveScope();
    table.EnterScope();
    table.Assign("a", Variant::FromInt(5), ScopeMode::LocalOnly);
    EXPECT_EQ(table.Find(b, cache)->AsInt(), 100);
    table.Assign("b", Variant::FromInt(6), ScopeMode::LocalOnly);
    EXPECT_EQ(table.Find(b, cache)->AsInt(), 6);
    table.LeaveScope();
    EXPECT_EQ(table.Find(b, cache)->AsInt(), 100);
}

// Globals made inside a crowded call outlive its locals.
TEST(VariableTableTest, GlobalsMadeAmongLocalsOutliveThem) {
    VariableTable table;
    table.EnterScope();
    for (int i = 0; i < 900; ++i) ASSERT_TRUE(table.Assign("l" + std::to_string(i), Variant(), ScopeMode::Any));
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(table.Assign("g" + std::to_string(i), Variant::FromInt(i), ScopeMode::GlobalOnly));
    table.LeaveScope();
    for (int i = 0; i < 100; ++i) {
        Variant* found = table.Find("g" + std::to_string(i), ScopeMode::Any);
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(found->AsInt(), i);
    }
    EXPECT_EQ(table.Find("l0", ScopeMode::Any), nullptr);
}

// Random scripts of scope changes and assignments against a plain model:
// each name at each level is found as long as it lives, and gone once its
// scope is left.
TEST(VariableTableTest, AgreesWithAPlainModelOverManyScopeChanges) {
    std::mt19937 random(12345);
    VariableTable table;
    std::map<std::pair<int, std::string>, int32_t> model;  // (level, name) -> value
    int level = 0;
    for (int step = 0; step < 200000; ++step) {
        std::string name = "n" + std::to_string(random() % 120);
        int32_t value = static_cast<int32_t>(random() % 1000);
        switch (random() % 8) {
        case 0:
            if (level < 7) {  // at most 8 x 120 names: a crowded table
                table.EnterScope();
                ++level;
            }
            break;
        case 1:
            if (level > 0) {
                table.LeaveScope();
                for (auto it = model.begin(); it != model.end();)
                    it = it->first.first == level ? model.erase(it) : std::next(it);
                --level;
                // Every global made while the scope was open survives it.
                for (const auto& [key, kept] : model) {
                    if (key.first != 0) break;
                    Variant* found = table.Find(key.second, ScopeMode::GlobalOnly);
                    ASSERT_NE(found, nullptr) << "step " << step << " " << key.second;
                    ASSERT_EQ(found->AsInt(), kept) << "step " << step;
                }
            }
            break;
        case 2:
            ASSERT_TRUE(table.Assign(name, Variant::FromInt(value), ScopeMode::GlobalOnly));
            model[{0, name}] = value;
            break;
        case 3:
            ASSERT_TRUE(table.Assign(name, Variant::FromInt(value), ScopeMode::LocalOnly));
            model[{level, name}] = value;
            break;
        default: {
            Variant* found = table.Find(name, ScopeMode::Any);
            auto local = model.find({level, name});
            auto global = model.find({0, name});
            if (local != model.end()) {
                ASSERT_NE(found, nullptr) << "step " << step;
                EXPECT_EQ(found->AsInt(), local->second) << "step " << step;
            } else if (global != model.end()) {
                ASSERT_NE(found, nullptr) << "step " << step;
                EXPECT_EQ(found->AsInt(), global->second) << "step " << step;
            } else {
                EXPECT_EQ(found, nullptr) << "step " << step;
            }
        }
        }
    }
}

}  // namespace
