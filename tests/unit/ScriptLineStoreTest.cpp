/*
 * Covers the store that holds a script's kept lines and the list of source paths. Lines are added
 * with their original numbers and then frozen, after which they are read by a 1-based index over
 * kept lines only.
 */
#include <gtest/gtest.h>

#include "core/ScriptLineStore.h"

using namespace kestro;

TEST(ScriptLineStoreTest, DropsEmptyAndCommentLines) {
    ScriptLineStore store;
    store.AddLine(1, "", -1);
    store.AddLine(2, "; note", -1);
    store.AddLine(3, "x = 1 ; note", -1);
    store.AddLine(7, "  ; indented comments are trimmed by the loader, not here", -1);
    store.Freeze();
    ASSERT_EQ(store.Count(), 2);
    EXPECT_EQ(*store.LineText(1), "x = 1 ; note");
    EXPECT_EQ(store.LineNumber(1), 3);
    EXPECT_EQ(store.LineNumber(2), 7);
    EXPECT_EQ(store.SourceIndex(1), -1);
}

// Outside 1 to Count, text lookups return null and number lookups return -1. The source paths here
// are empty, so indices -1, 0 and 64 all give null. Clear empties the store.
TEST(ScriptLineStoreTest, OutOfRange) {
    ScriptLineStore store;
    store.AddLine(1, "a", -1);
    store.Freeze();
    EXPECT_FALSE(store.LineText(0));
    EXPECT_FALSE(store.LineText(2));
    EXPECT_EQ(store.LineNumber(0), -1);
    EXPECT_EQ(store.SourceIndex(5), -1);
    EXPECT_FALSE(store.SourcePath(-1));
    EXPECT_FALSE(store.SourcePath(0));
    EXPECT_FALSE(store.SourcePath(64));
    store.Clear();
    EXPECT_EQ(store.Count(), 0);
    EXPECT_FALSE(store.LineText(1));
}

// Holds exactly 64 paths, at indices 0 to 63. The 65th add returns false.
TEST(ScriptLineStoreTest, SourcePathsHoldSixtyFour) {
    ScriptLineStore store;
    for (int i = 0; i < 64; ++i) EXPECT_TRUE(store.AddSourcePath("p" + std::to_string(i)));
    EXPECT_FALSE(store.AddSourcePath("one too many"));
    EXPECT_EQ(*store.SourcePath(63), "p63");
}
