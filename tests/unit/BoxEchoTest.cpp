#include <gtest/gtest.h>

#include "dialogs/BoxEcho.h"

using namespace kestro;

TEST(BoxEchoTest, HiddenDisplayValue) {
    struct Case { const char* value; bool hidden; };
    const Case cases[] = {{"hidden", true}, {"HIDDEN", true}, {"", false}, {"hidden ", false}, {"1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(IsHiddenDisplay(c.value), c.hidden);
    }
}

TEST(BoxEchoTest, Texts) {
    EXPECT_EQ(BoxShownText(BoxKind::Message, "hi", "there"), "Kestro box: message box \"hi\"\nthere\n");
    // A text that ends its own line gets no second line feed; an empty one
    // still ends the record.
    EXPECT_EQ(BoxShownText(BoxKind::Input, "Name?", "Your name:\n"), "Kestro box: input box \"Name?\"\nYour name:\n");
    EXPECT_EQ(BoxShownText(BoxKind::Message, "", ""), "Kestro box: message box \"\"\n\n");
    EXPECT_EQ(BoxStillWaitsText(BoxKind::Message, "hi"),
              "Kestro box: message box \"hi\" still waits after 5 s for a click that cannot come: the display is "
              "hidden\n");
}
