/*
 * Tests conversion of file attribute bits to letters, parsing of "+"/"-" change strings and
 * applying a change to a file's current bits. Letters always come out in the fixed order R, A, S,
 * H, N, D, O, C, T, whatever order the flags are given in.
 */
#include <gtest/gtest.h>

#include "system/FileAttributes.h"

using namespace kestro;

namespace {

TEST(FileAttributesTest, LettersInTheirFixedOrder) {
    EXPECT_EQ(AttributeLetters(kAttributeReadOnly | kAttributeArchive), "RA");
    EXPECT_EQ(AttributeLetters(0xFFFFFFFF), "RASHNDOCT");
    EXPECT_EQ(AttributeLetters(kAttributeTemporary | kAttributeHidden | kAttributeDirectory), "HDT");
    EXPECT_EQ(AttributeLetters(0), "");
    // The not-content-indexed bit has no letter, so it alone gives an empty string.
    EXPECT_EQ(AttributeLetters(kAttributeNotContentIndexed), "");
}

TEST(FileAttributesTest, SignsHoldUntilTheNextSign) {
    const struct {
        const char* text;
        bool valid;
        uint32_t add;
        uint32_t remove;
    } cases[] = {
        {"+RH-A", true, kAttributeReadOnly | kAttributeHidden, kAttributeArchive},
        {"RH", true, kAttributeReadOnly | kAttributeHidden, 0},
        {"-rs+t", true, kAttributeTemporary, kAttributeReadOnly | kAttributeSystem},
        {"+N-O", true, kAttributeNormal, kAttributeOffline},
        {"", true, 0, 0},
        {"+X", false, 0, 0},
        {"+C", false, 0, 0},
        {"D", false, 0, 0},
        {"R+", false, 0, 0},
        {"+-R", false, 0, 0},
        {"R H", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        AttributeChange change;
        ASSERT_EQ(ParseAttributeChange(c.text, change), c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(change.add, c.add);
        EXPECT_EQ(change.remove, c.remove);
    }
}

TEST(FileAttributesTest, ChangeKeepsWhatCanBeSetAndNormalOnlyAlone) {
    const struct {
        uint32_t current;
        AttributeChange change;
        uint32_t expected;
    } cases[] = {
        {kAttributeNormal, {kAttributeReadOnly, 0}, kAttributeReadOnly},
        {kAttributeArchive | kAttributeDirectory, {kAttributeHidden, kAttributeArchive}, kAttributeHidden},
        {kAttributeReadOnly, {0, kAttributeReadOnly}, kAttributeNormal},
        {kAttributeArchive | kAttributeCompressed, {kAttributeNormal, 0}, kAttributeArchive},
        {kAttributeArchive, {kAttributeReadOnly, kAttributeReadOnly}, kAttributeArchive},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(AttributeLetters(c.current));
        EXPECT_EQ(ApplyAttributeChange(c.current, c.change), c.expected);
    }
}

}  // namespace
