#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/ControlIdentifier.h"

using namespace kestro;

namespace {

// Feeds class names in enumeration order; the 0-based position of the
// control found, or -1.
int FindIn(const std::vector<std::string>& classes, std::string_view identifier) {
    ControlInstanceCounter counter(identifier);
    for (size_t i = 0; i < classes.size(); ++i) {
        if (counter.Next(classes[i])) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

TEST(ControlIdentifierTest, FindsByClassPrefixCount) {
    const std::vector<std::string> dialog = {"Static", "Edit", "Button", "Edit", "ComboBox", "Edit",
                                             "ComboBoxEx32", "ComboBox", "msctls_statusbar32"};
    struct Case { const char* identifier; int position; };
    const Case cases[] = {
        {"Edit1", 1},
        {"Edit2", 3},
        {"Edit3", 5},
        {"Edit4", -1},
        {"edit1", -1},            // case-sensitive
        {"EDIT1", -1},
        {"Edit", -1},             // no number
        {"Edit0", -1},
        {"Edit02", -1},           // the number is written without leading zeros
        {"Edit2x", -1},
        {"Button1", 2},
        {"ComboBox2", 7},         // ComboBoxEx32 is no prefix of ComboBox2
        {"ComboBoxEx322", 6},     // the ComboBox before it counts as 1
        {"ComboBoxEx321", -1},    // its own count is already 2
        {"msctls_statusbar321", 8},
        {"Static1", 0},
        {"", -1},
        {"1", -1},                // an unreadable class name is never counted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        EXPECT_EQ(FindIn(dialog, c.identifier), c.position);
    }
    // A class name that could not be read does not count.
    EXPECT_EQ(FindIn({"", "Edit", "", "Edit"}, "Edit2"), 3);
}

TEST(ControlIdentifierTest, CountIsRunningNotPerClass) {
    ControlInstanceCounter counter("ListBox12");
    for (int i = 0; i < 11; ++i) EXPECT_FALSE(counter.Next(i % 2 ? "ListBox" : "List"));
    EXPECT_EQ(counter.Count(), 11u);
    EXPECT_FALSE(counter.Next("Edit"));
    EXPECT_TRUE(counter.Next("ListBox"));
}

TEST(ControlIdentifierTest, FocusIdentifierRoundTrips) {
    EXPECT_EQ(ControlIdentifierOf("Edit", 2), "Edit2");
    EXPECT_EQ(ControlIdentifierOf("msctls_statusbar32", 1), "msctls_statusbar321");
    // What the focus query gives is found again when no class that is a
    // prefix of the focused one comes earlier...
    EXPECT_EQ(FindIn({"Edit", "Button", "Edit"}, ControlIdentifierOf("Edit", 2)), 2);
    // ...and names another control when one does.
    EXPECT_EQ(FindIn({"ComboBox", "ComboBoxEx32"}, ControlIdentifierOf("ComboBoxEx32", 1)), -1);
}

TEST(ControlIdentifierTest, StatusbarPartsAndBufferText) {
    EXPECT_FALSE(IsStatusbarPart(0, 3));
    EXPECT_TRUE(IsStatusbarPart(1, 3));
    EXPECT_TRUE(IsStatusbarPart(3, 3));
    EXPECT_FALSE(IsStatusbarPart(4, 3));
    EXPECT_FALSE(IsStatusbarPart(-1, 3));
    EXPECT_FALSE(IsStatusbarPart(1, 0));

    const char shortText[8] = {'R', 'e', 'a', 'd', 'y', '\0', 'x', 'y'};
    EXPECT_EQ(TextInBuffer(shortText, sizeof shortText), "Ready");
    const char full[4] = {'a', 'b', 'c', 'd'};  // no NUL: the last byte is the terminator's
    EXPECT_EQ(TextInBuffer(full, sizeof full), "abc");
    EXPECT_EQ(TextInBuffer(full, 0), "");
}
