/*
 * Tests the diagnostics built when a control identifier finds nothing: splitting an identifier
 * into class and digits, the identifier that would reach each child, the nearest children with a
 * verdict on why the name missed, and the finished message line. Every test reads children as
 * ChildInfo values of class, text, visibility flag and id, in enumeration order, mostly from the
 * shared Dialog list. A control's position in that list is the index the functions report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/ControlIdentifier.h"
#include "automation/ControlTrace.h"

using namespace kestro;

namespace {

// A dialog's descendants in enumeration order.
const std::vector<ChildInfo>& Dialog() {
    // Built once and shared. Its order matters, since a ComboBox before the ComboBoxEx32 and a
    // hidden Static both change the counts the tests expect.
    static const std::vector<ChildInfo> controls = {
        {"Static", "Name:", true, 1016},
        {"Edit", "", true, 1001},
        {"Edit", "line one\r\nline two", true, 1002},
        {"ComboBox", "", true, 1005},
        {"ComboBoxEx32", "", true, 1020},
        {"Button", "&OK", true, 1011},
        {"Button", "Cancel", true, 1012},
        {"SysTabControl32", "", true, 1014},
        {"Static", "Hidden secret text", false, 1017},
        {"msctls_statusbar32", "Ready", true, 1015},
    };
    return controls;
}

}  // namespace

TEST(ControlTraceTest, IdentifierParts) {
    struct Case { const char* identifier; const char* className; const char* digits; };
    // Classes present in the list guide the split, longest first, so SysTabControl321 keeps
    // SysTabControl32 whole. An unknown stem such as Foo12 gives up all its trailing digits, and
    // the class keeps the identifier's own case.
    const Case cases[] = {
        {"Edit5", "Edit", "5"},
        {"SysTabControl321", "SysTabControl32", "1"},  // guided by the classes that exist
        {"SysTabControl32", "SysTabControl32", ""},
        {"ComboBoxEx321", "ComboBoxEx32", "1"},        // the longest class that fits
        {"edit2", "edit", "2"},
        {"1005", "", "1005"},
        {"OK", "OK", ""},
        {"Foo12", "Foo", "12"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        IdentifierParts parts = SplitIdentifier(c.identifier, Dialog());
        EXPECT_EQ(parts.className, c.className);
        EXPECT_EQ(parts.digits, c.digits);
    }
}

TEST(ControlTraceTest, IdentifierThatFindsEachControl) {
    // The hidden Static still counts, giving Static2. ComboBoxEx32 needs instance 2 because the
    // earlier ComboBox is counted with it.
    const std::vector<std::string> expected = {"Static1", "Edit1",           "Edit2",   "ComboBox1",
                                               "ComboBoxEx322", "Button1",   "Button2", "SysTabControl321",
                                               "Static2", "msctls_statusbar321"};
    const std::vector<ChildInfo>& controls = Dialog();
    // Each control's expected identifier sits at the same position as the control.
    for (size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        EXPECT_EQ(IdentifierThatFinds(controls, i), expected[i]);
    }
    // A class that ends in digits joins the count of every identifier its
    // digits begin: after Foo1, "Foo1" counts 2 at the Foo and "Foo2" counts
    // 1, so nothing reaches it. Nor a control whose class was unreadable.
    const std::vector<ChildInfo> tricky = {{"Foo1", "", true, 0}, {"Foo", "", true, 0}, {"", "", true, 0},
                                           {"Bar", "", true, 0}};
    EXPECT_EQ(IdentifierThatFinds(tricky, 0), "Foo11");
    EXPECT_EQ(IdentifierThatFinds(tricky, 1), "");
    EXPECT_EQ(IdentifierThatFinds(tricky, 2), "");
    EXPECT_EQ(IdentifierThatFinds(tricky, 3), "Bar1");
}

// Only the first near control is checked, by its index in Dialog and its verdict. An index of -1
// marks an identifier for which the list must be empty.
TEST(ControlTraceTest, NearestControl) {
    using V = ControlVerdict;
    struct Case { const char* identifier; int index; V verdict; };
    const Case cases[] = {
        {"edit2", 2, V::Case},
        {"Edit", 1, V::NoNumber},
        {"Edit0", 1, V::ZeroInstance},
        {"Edit02", 2, V::LeadingZeros},
        {"ComboBoxEx321", 4, V::CountedWithOthers},
        {"OK", 5, V::ItsText},  // as the button shows it
        {"cancel", 6, V::ItsText},
        {"1014", 7, V::ItsId},
        {"Edit3", 2, V::TooFew},
        {"edit3", 2, V::TooFew},
        {"Static3", 8, V::TooFew},
        {"Buton1", 5, V::ClassAlike},
        {"Buton2", 6, V::ClassAlike},
        {"Edt1", 1, V::ClassAlike},
        {"Statik5", 0, V::ClassAlike},  // beyond its class: the first of it
        {"ListView1", -1, V::MatchesNow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        std::vector<NearControl> near = NearestControls(c.identifier, Dialog(), 3);
        if (c.index < 0) {
            EXPECT_TRUE(near.empty());
            continue;
        }
        ASSERT_FALSE(near.empty());
        // OK finds the button whose text is &OK and cancel finds Cancel, so text matching looks
        // past the ampersand and ignores case.
        EXPECT_EQ(near[0].index, static_cast<size_t>(c.index));
        EXPECT_EQ(near[0].verdict, c.verdict);
    }
}

TEST(ControlTraceTest, Lines) {
    struct Case { const char* identifier; std::vector<ChildInfo> controls; const char* line; };
    const Case cases[] = {
        {"Edit3", Dialog(),
         "no control \"Edit3\" (class \"Edit\", instance 3) in window \"KS3 Target\" (class \"KS3Target\"); "
         "nearest: \"Edit2\" (id 1002, text \"line one\\r\\nline two\"): only 2 controls of class \"Edit\""},
        {"Static3", Dialog(),
         "no control \"Static3\" (class \"Static\", instance 3) in window \"KS3 Target\" (class \"KS3Target\"); "
         "nearest: \"Static2\" (id 1017, text \"Hidden secret text\", hidden): only 2 controls of class \"Static\""},
        {"ComboBoxEx321", Dialog(),
         "no control \"ComboBoxEx321\" (class \"ComboBoxEx32\", instance 1) in window \"KS3 Target\" (class "
         "\"KS3Target\"); nearest: \"ComboBoxEx322\" (id 1020): controls of class \"ComboBox\" before it count "
         "too"},
        {"1014", Dialog(),
         "no control \"1014\" (no class name, instance 1014) in window \"KS3 Target\" (class \"KS3Target\"); "
         "nearest: \"SysTabControl321\" (id 1014): that is its control id; controls are named by class and "
         "instance"},
        {"edit3", Dialog(),
         "no control \"edit3\" (class \"edit\", instance 3) in window \"KS3 Target\" (class \"KS3Target\"); "
         "nearest: \"Edit2\" (id 1002, text \"line one\\r\\nline two\"): only 2 controls of class \"Edit\", class "
         "differs in case"},
        {"ListView1", Dialog(),
         "no control \"ListView1\" (class \"ListView\", instance 1) in window \"KS3 Target\" (class "
         "\"KS3Target\"); nothing comes close; its controls: \"Static1\" (text \"Name:\"), \"Edit1\", \"Edit2\" "
         "(text \"line one\\r\\nline two\"), \"ComboBox1\", \"ComboBoxEx322\", "
         "\"Button1\" (text \"&OK\"), \"Button2\" (text \"Cancel\"), \"SysTabControl321\", \"Static2\" (text "
         "\"Hidden secret text\"), \"msctls_statusbar321\" (text \"Ready\")"},
        {"Edit1", {},
         "no control \"Edit1\" (class \"Edit\", instance 1) in window \"KS3 Target\" (class \"KS3Target\"); "
         "the window has no controls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        // The window is passed as title and class. Each line names the identifier with its split,
        // then the nearest control with its id, its text with CR and LF escaped as backslash
        // sequences, a hidden mark when not visible, and the reason.
        EXPECT_EQ(ControlMissText(c.identifier, {"KS3 Target", "KS3Target"}, c.controls), c.line);
    }
    // Past ten controls the rest are counted.
    std::vector<ChildInfo> many(12, ChildInfo{"Button", "", true, 0});
    // With twelve buttons that have no texts, the listing stops after ten entries and counts the
    // rest.
    std::string line = ControlMissText("ListView1", {"Many", "M"}, many);
    EXPECT_NE(line.find("\"Button10\" and 2 more"), std::string::npos) << line;
    EXPECT_EQ(line.find("Button11"), std::string::npos) << line;
    // A window that does not answer still shows its controls' classes.
    const std::vector<ChildInfo> untold = {{"Edit", "", true, 1001}};
    // The third window field set to false marks a window that did not answer. The line says texts
    // were not read, and the nearest control is still shown by class, instance and id.
    EXPECT_EQ(ControlMissText("Edit2", {"Frozen", "Frz", false}, untold),
              "no control \"Edit2\" (class \"Edit\", instance 2) in window \"Frozen\" (class \"Frz\", not "
              "answering: texts not read); nearest: \"Edit1\" (id 1001): only 1 control of class \"Edit\"");
}
