/*
 * Tests the compact time strings. ParseTimeString reads a four-character year and then
 * two-character fields. IsCalendarTime accepts only dates and times that exist. FormatTimeFields
 * gives each field as fixed-width text.
 */
#include <gtest/gtest.h>

#include "system/FileTimeText.h"

using namespace kestro;

namespace {

TEST(FileTimeTextTest, FieldsAreReadWhileTwoCharactersRemain) {
    const struct {
        const char* text;
        bool valid;
        TimeFields fields;
    } cases[] = {
        {"20040229235958", true, {2004, 2, 29, 23, 59, 58}},
        {"2004", true, {2004, 1, 1, 0, 0, 0}},
        {"200407", true, {2004, 7, 1, 0, 0, 0}},
        {"2004071", true, {2004, 7, 1, 0, 0, 0}},
        {"2004071512", true, {2004, 7, 15, 12, 0, 0}},
        {"20040715123456789", true, {2004, 7, 15, 12, 34, 56}},
        {"20x407a2", true, {2004, 7, 2, 0, 0, 0}},
        {"200", false, {}},
        {"", false, {}},
    };
    // Missing fields default to January 1 at midnight. A lone last character is dropped ("2004071"
    // keeps month 7, day 1), and characters after the seconds are ignored. Non-digits do not stop
    // the read ("20x407a2" gives 2004-07-02), and fewer than four characters fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TimeFields f;
        ASSERT_EQ(ParseTimeString(c.text, f), c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(f.year, c.fields.year);
        EXPECT_EQ(f.month, c.fields.month);
        EXPECT_EQ(f.day, c.fields.day);
        EXPECT_EQ(f.hour, c.fields.hour);
        EXPECT_EQ(f.minute, c.fields.minute);
        EXPECT_EQ(f.second, c.fields.second);
    }
}

TEST(FileTimeTextTest, OnlyTimesThatExistAreCalendarTimes) {
    const struct {
        const char* text;
        bool calendar;
    } cases[] = {
        {"20040229", true},   {"20030229", false}, {"20000229", true},  {"19000229", false},
        {"20041301", false},  {"20040100", false}, {"20040431", false}, {"2004010124", false},
        {"200401012360", false}, {"20040101235959", true}, {"1600", false}, {"1601", true},
        {"0000", false},
    };
    // February 29 exists in 2004 and 2000 but not in 2003 or 1900. Hour 24 and minute 60 are out
    // of range, and 1600 is rejected while 1601 is accepted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TimeFields f;
        ASSERT_TRUE(ParseTimeString(c.text, f));
        EXPECT_EQ(IsCalendarTime(f), c.calendar);
    }
}

TEST(FileTimeTextTest, YearWidthFourOthersTwoWithZeros) {
    auto text = FormatTimeFields({2004, 3, 9, 0, 5, 59});
    EXPECT_EQ(text[0], "2004");
    EXPECT_EQ(text[1], "03");
    EXPECT_EQ(text[2], "09");
    EXPECT_EQ(text[3], "00");
    EXPECT_EQ(text[4], "05");
    EXPECT_EQ(text[5], "59");
    // A three-digit year is padded with a space, not a zero.
    EXPECT_EQ(FormatTimeFields({999, 12, 31, 23, 59, 59})[0], " 999");
}

}  // namespace
