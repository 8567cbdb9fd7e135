/*
 * Tests the text helpers used for tracing. They parse a list of trace topics and report the
 * unknown ones, quote a text onto one bounded line, and measure how close a candidate text or
 * class name is to a wanted one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/TraceText.h"

using namespace kestro;

TEST(TraceTextTest, Topics) {
    struct Case { const char* value; bool windows; std::vector<std::string> unknown; };
    // Topics are split at commas and spaces and matched without case but as whole words: "window"
    // is unknown, and "windows;x" is one unknown word.
    const Case cases[] = {
        {"windows", true, {}},
        {"WINDOWS", true, {}},
        {" windows ,", true, {}},
        {"", false, {}},
        {" , ,", false, {}},
        {"window", false, {"window"}},
        {"keys,windows mouse", true, {"keys", "mouse"}},
        {"windows;x", false, {"windows;x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TraceTopics topics = ParseTraceTopics(c.value);
        EXPECT_EQ(topics.windows, c.windows);
        EXPECT_EQ(topics.unknown, c.unknown);
    }
}

TEST(TraceTextTest, UnknownTopicsLine) {
    EXPECT_EQ(UnknownTopicsLine(ParseTraceTopics("windows")), "");
    EXPECT_EQ(UnknownTopicsLine(ParseTraceTopics("window")),
              "Kestro trace: KESTRO_TRACE names an unknown topic: \"window\" (known: windows)");
    // Two unknown topics take the plural, and the trailing quote of b" comes out escaped.
    EXPECT_EQ(UnknownTopicsLine(ParseTraceTopics("a windows b\"")),
              "Kestro trace: KESTRO_TRACE names unknown topics: \"a\" \"b\\\"\" (known: windows)");
}

TEST(TraceTextTest, QuoteKeepsOneLine) {
    struct Case { std::string text; size_t max; const char* quoted; };
    // Control bytes become \xHH with capital hex digits, CR, LF and tab take their letter escapes,
    // and quotes and backslashes are escaped. A text longer than max is cut to max bytes, and
    // "..." follows the closing quote.
    const Case cases[] = {
        {"Untitled - Notepad", 60, "\"Untitled - Notepad\""},
        {"", 60, "\"\""},
        {"line one\r\nline two\ttab", 60, "\"line one\\r\\nline two\\ttab\""},
        {"say \"hi\" C:\\x", 60, "\"say \\\"hi\\\" C:\\\\x\""},
        {std::string("a\0b\x1b\x7f", 5), 60, "\"a\\x00b\\x1B\\x7F\""},
        {"Caf\xE9 \xC4rger", 60, "\"Caf\xE9 \xC4rger\""},  // the code page's letters stay as they are
        {"abcdefgh", 5, "\"abcde\"..."},
        {"abcde", 5, "\"abcde\""},
        {"ab\ncd", 3, "\"ab\\n\"..."},  // cut before escaping: an escape is never split
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quoted);
        EXPECT_EQ(TraceQuote(c.text, c.max), c.quoted);
    }
}

TEST(TraceTextTest, Closeness) {
    struct Case { const char* candidate; const char* wanted; size_t common; bool alike; };
    // LooksAlike holds when the common run is at least half the wanted text. 3 of "Notpad" (6)
    // passes, 3 of "Notpadd" (7) does not, 8 of "ks3 targte" (10) passes, and 6 of "Target window"
    // (13) does not.
    const Case cases[] = {
        {"Untitled - Notepad", "Untitled - Notepad", 18, true},
        {"Untitled - Notepad", "UNTITLED", 8, true},
        {"Untitled - Notepad", "Notpad", 3, true},   // "Not" or "pad": half of it
        {"Untitled - Notepad", "Notpadd", 3, false},  // less than half
        {"KS3 Target", "Target window", 6, false},
        {"KS3 Target", "ks3 targte", 8, true},
        {"abc", "xyz", 0, false},
        {"ab", "ab", 2, false},  // too short to tell
        {"", "abc", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.candidate) + " / " + c.wanted);
        EXPECT_EQ(CommonRunLength(c.candidate, c.wanted), c.common);
        EXPECT_EQ(LooksAlike(c.candidate, c.wanted), c.alike);
    }
    struct Name { const char* candidate; const char* wanted; bool same; };
    // The edits allowed grow with length. A four-letter name takes one change, as "Edt" and "Exit"
    // show, but not the two of "Exits". "SysTabCtrl32" is three deletions from "SysTabControl32".
    const Name names[] = {
        {"Button", "Buton", true},
        {"Button", "BUTTON", true},
        {"Edit", "Edt", true},
        {"Edit", "Exit", true},
        {"Edit", "Exits", false},
        {"SysTabControl32", "SysTabControl", true},  // its digits left out: 2 edits, 3 allowed
        {"SysTabControl32", "SysTabCtrl32", true},
        {"Static", "SysTabControl32", false},
        {"ComboBox", "ComboBoxEx32", false},
    };
    for (const Name& n : names) {
        SCOPED_TRACE(std::string(n.candidate) + " / " + n.wanted);
        EXPECT_EQ(NearlySame(n.candidate, n.wanted), n.same);
    }
    // Only the first 256 characters of each take part.
    std::string longTitle(300, 'x');
    EXPECT_EQ(CommonRunLength(longTitle, longTitle), 256u);
    // The needle lies past the first 256 characters, so it is outside what is compared and no
    // common run is found.
    EXPECT_EQ(CommonRunLength(std::string(280, 'a') + "needle", "needle"), 0u);
}
