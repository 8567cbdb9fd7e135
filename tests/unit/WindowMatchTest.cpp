/*
 * Checks the window-matching helpers against fixed cases, byte for byte and case-sensitive
 * throughout. Title matching is tested in modes 1 (start of the title), 2 (anywhere) and 3
 * (exact). The other tests cover a plain substring search in child text, cutting search text at
 * its first NUL, and the collector that stops appending once its buffer is full.
 */
#include <gtest/gtest.h>

#include <string>

#include "automation/WindowMatch.h"

using namespace kestro;

// An empty wanted title passes every title in modes 1 and 2, but in mode 3 it passes only an empty
// title.
TEST(WindowMatchTest, TitleModes) {
    struct Case { const char* title; const char* wanted; int32_t mode; bool matches; };
    const Case cases[] = {
        // Start of the title.
        {"Untitled - Editor", "Untitled", 1, true},
        {"Untitled - Editor", "untitled", 1, false},
        {"Untitled - Editor", "Editor", 1, false},
        {"Untitled - Editor", "Untitled - Editor", 1, true},
        {"Untitled", "Untitled - Editor", 1, false},  // title shorter than the wanted one
        {"", "", 1, true},
        {"anything", "", 1, true},
        {"", "a", 1, false},
        {" Untitled", "Untitled", 1, false},  // no trimming
        // Anywhere in the title.
        {"Untitled - Editor", "Editor", 2, true},
        {"Untitled - Editor", "d - E", 2, true},
        {"Untitled - Editor", "editor", 2, false},
        {"Untitled - Editor", "Editors", 2, false},
        {"anything", "", 2, true},
        {"", "", 2, true},
        // Exact title.
        {"Untitled - Editor", "Untitled - Editor", 3, true},
        {"Untitled - Editor", "Untitled", 3, false},
        {"Untitled - Editor", "Untitled - Editor ", 3, false},
        {"Untitled - Editor", "untitled - editor", 3, false},
        {"anything", "", 3, false},
        {"", "", 3, true},
        // Bytes above 127 are compared as they are, never folded.
        {"\xC4rger", "\xC4r", 1, true},
        {"\xC4rger", "\xE4r", 1, false},
        {"Caf\xE9", "\xC9", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " / " + c.wanted + " / mode " + std::to_string(c.mode));
        EXPECT_EQ(TitleMatches(c.title, c.wanted, c.mode), c.matches);
    }
}

TEST(WindowMatchTest, ChildText) {
    EXPECT_TRUE(TextContains("Ln 1, Col 1", "Col"));
    EXPECT_TRUE(TextContains("abc", ""));
    EXPECT_FALSE(TextContains("abc", "ABC"));
    EXPECT_FALSE(TextContains("", "a"));
    EXPECT_FALSE(TextContains("ab", "abc"));
}

TEST(WindowMatchTest, SearchTextEndsAtNul) {
    // The string_view is built with an explicit length so that the NUL stays inside the input;
    // AsSystemText must cut there and drop "cd".
    EXPECT_EQ(AsSystemText(std::string_view("ab\0cd", 5)), "ab");
    EXPECT_EQ(AsSystemText("abc"), "abc");
    EXPECT_EQ(AsSystemText(std::string_view("\0x", 2)), "");
}

TEST(WindowMatchTest, CollectedTextStopsAtTheBufferSize) {
    // Each AppendLine adds the piece and a line feed, so an empty piece still adds one line feed.
    BoundedText small;
    small.AppendLine("Edit");
    small.AppendLine("");
    small.AppendLine("Ln 1");
    EXPECT_EQ(small.Text(), "Edit\n\nLn 1\n");
    EXPECT_FALSE(small.Full());

    // A piece that crosses the limit is cut inside it, and nothing follows.
    BoundedText cut;
    // kWindowTextBuffer - 3 letters plus a line feed leave room for 2 more bytes, so only "bc" of
    // "bcdef" fits. The last four bytes are therefore "a\nbc", and "g" is dropped because the
    // buffer is already full.
    cut.AppendLine(std::string(kWindowTextBuffer - 3, 'a'));
    cut.AppendLine("bcdef");
    cut.AppendLine("g");
    EXPECT_EQ(cut.Text().size(), kWindowTextBuffer);
    EXPECT_EQ(cut.Text().substr(kWindowTextBuffer - 4), "a\nbc");
    EXPECT_TRUE(cut.Full());

    // Exactly full before the line feed: the line feed is lost.
    BoundedText edge;
    // The line alone fills the buffer, so its line feed has no room and the text stays
    // kWindowTextBuffer bytes long.
    edge.AppendLine(std::string(kWindowTextBuffer, 'x'));
    EXPECT_EQ(edge.Text(), std::string(kWindowTextBuffer, 'x'));
}
