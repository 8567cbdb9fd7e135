/*
 * Tests the text helpers of the file dialogs: building the filter list from a description and
 * joining the names the dialog returns. Both deal in strings with embedded NUL separators, built
 * with the s literal so the NULs are kept.
 */
#include <gtest/gtest.h>

#include "system/FileDialogText.h"

using namespace kestro;

namespace {

using namespace std::string_literals;

TEST(FileDialogTextTest, FilterIsTheWholeTextAndThePatternInBrackets) {
    const struct {
        std::string text;
        bool valid;
        // The list is the whole text, a NUL, the contents of the first bracket pair, then two
        // NULs: "a (x) (y)" yields "x". Text with no bracket pair that opens and then closes
        // fails.
        std::string list;
    } cases[] = {
        {"Text files (*.txt)", true, "Text files (*.txt)\0*.txt\0\0"s},
        {"Scripts (*.ks3;*.txt)", true, "Scripts (*.ks3;*.txt)\0*.ks3;*.txt\0\0"s},
        {"a (x) (y)", true, "a (x) (y)\0x\0\0"s},
        {"(*.*)", true, "(*.*)\0*.*\0\0"s},
        {"All files", false, ""},
        {"All ) files (*.*", false, ""},
        {"only (open", false, ""},
        {"", false, ""},
        // The text is cut before it is read: a bracket past the cut is not seen.
        {std::string(255, 'a') + " (*.*)", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string list;
        ASSERT_EQ(BuildDialogFilter(c.text, list), c.valid);
        if (c.valid) {
            EXPECT_EQ(list, c.list);
        }
    }
}

TEST(FileDialogTextTest, ChosenFilesJoinedWithBars) {
    // A single path comes back as is. A directory followed by names is joined with bars, and a
    // buffer without its double NUL still yields its text.
    EXPECT_EQ(JoinChosenFiles("C:\\dir\\a.txt\0\0"s), "C:\\dir\\a.txt");
    EXPECT_EQ(JoinChosenFiles("C:\\dir\0a.txt\0b c.txt\0\0"s), "C:\\dir|a.txt|b c.txt");
    EXPECT_EQ(JoinChosenFiles("\0\0"s), "");
    EXPECT_EQ(JoinChosenFiles("C:\\no end"s), "C:\\no end");
}

}  // namespace
