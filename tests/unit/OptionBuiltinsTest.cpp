/*
 * Tests the KestroSetOption builtin. A table lists each option name with a reader into engine or
 * host state and its default. It drives checks of fresh defaults and of how set values are stored
 * or corrected. Script-level tests run lines through ScriptFixture to see the unknown-name error
 * and how ExpandEnvStrings changes string-literal expansion as lines run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "BuiltinCaller.h"
#include "ScriptFixture.h"
#include "engine/OptionBuiltins.h"

using namespace kestro;
using kestro::test::BuiltinCaller;
using kestro::test::N;
using kestro::test::S;
using kestro::test::ScriptFixture;
using kestro::test::TextOf;

namespace {

// Every option with what it reads back as; one read function per option.
struct OptionField {
    const char* name;
    // Returns the stored value as an int32 so flags, delays and modes compare alike.
    std::function<int32_t(const Engine&)> read;
    int32_t defaultValue;
};

const OptionField kFields[] = {
    {"ExpandEnvStrings", [](const Engine& e) { return int32_t{e.expandEnvStrings}; }, 0},
    {"MouseClickDelay", [](const Engine& e) { return e.options.mouseClickDelay; }, 10},
    {"MouseClickDownDelay", [](const Engine& e) { return e.options.mouseClickDownDelay; }, 10},
    {"MouseClickDragDelay", [](const Engine& e) { return e.options.mouseClickDragDelay; }, 250},
    {"MouseCoordMode", [](const Engine& e) { return int32_t{e.options.mouseCoordScreen}; }, 1},
    {"PixelCoordMode", [](const Engine& e) { return int32_t{e.options.pixelCoordScreen}; }, 1},
    {"RunErrorsFatal", [](const Engine& e) { return int32_t{e.options.runErrorsFatal}; }, 1},
    {"SendCapslockMode", [](const Engine& e) { return int32_t{e.options.sendStoreCapslock}; }, 1},
    {"SendKeyDelay", [](const Engine& e) { return e.options.sendKeyDelay; }, 10},
    {"SendKeyDownDelay", [](const Engine& e) { return e.options.sendKeyDownDelay; }, 0},
    // Stored as "visible", the opposite of the option.
    {"TrayIconHide", [](const Engine& e) { return int32_t{!e.host.Tray().trayIconVisible}; }, 0},
    {"WinWaitDelay", [](const Engine& e) { return e.options.winWaitDelay; }, 250},
    {"WinDetectHiddenText", [](const Engine& e) { return int32_t{e.options.detectHiddenText}; }, 0},
    {"WinTitleMatchMode", [](const Engine& e) { return e.options.titleMatchMode; }, 1},
};

// Exact-name linear lookup; an unknown name fails the current test and falls back to the first
// field so the caller can go on.
const OptionField& Field(std::string_view name) {
    for (const OptionField& f : kFields)
        if (f.name == name) return f;
    ADD_FAILURE() << name;
    return kFields[0];
}

TEST(OptionBuiltinsTest, DefaultsOfAFreshEngine) {
    // A fresh caller brings a fresh engine, so these are the values before any option is set.
    BuiltinCaller call(OptionBuiltins());
    for (const OptionField& f : kFields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.read(call.engine), f.defaultValue);
    }
}

TEST(OptionBuiltinsTest, AcceptedValuesAndCorrections) {
    // Only the whole part counts, so 0.5 turns a flag off and 33.9 stores 33. A rejected delay
    // keeps its default, and a negative TrayIconHide still hides the icon.
    const struct { const char* name; Variant value; int32_t stored; } cases[] = {
        // Flags: anything but 0 is on.
        {"ExpandEnvStrings", N(7), 1}, {"MouseCoordMode", N(0), 0}, {"PixelCoordMode", N(-1), 1},
        {"RunErrorsFatal", N(0.5), 0}, {"SendCapslockMode", S("0"), 0}, {"WinDetectHiddenText", S("2x"), 1},
        {"TrayIconHide", N(1), 1}, {"TrayIconHide", N(-3), 1},
        // Delays: 0 and up are taken, a negative value is ignored.
        {"MouseClickDelay", N(0), 0}, {"MouseClickDownDelay", N(33.9), 33}, {"MouseClickDragDelay", N(-1), 250},
        {"SendKeyDelay", N(-5), 10}, {"SendKeyDelay", N(0), 0}, {"SendKeyDownDelay", S("20"), 20},
        {"WinWaitDelay", N(1000), 1000}, {"WinWaitDelay", N(-250), 250},
        // Match mode: 1 to 3, anything else is 1.
        {"WinTitleMatchMode", N(2), 2}, {"WinTitleMatchMode", S("3"), 3}, {"WinTitleMatchMode", N(4), 1},
        {"WinTitleMatchMode", N(0), 1}, {"WinTitleMatchMode", N(-2), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value.AsString());
        // A new caller per row, so each result is compared against that option's default and not
        // an earlier row's setting.
        BuiltinCaller call(OptionBuiltins());
        EXPECT_EQ(call.Call("KestroSetOption", {S(c.name), c.value}), 0);
        EXPECT_EQ(call.result.AsInt(), 1);
        EXPECT_EQ(call.engine.errorCode, 0);
        EXPECT_EQ(Field(c.name).read(call.engine), c.stored);
        // Accepted and corrected values alike return 1, set no error code and show no message box.
        EXPECT_TRUE(call.host.boxes.empty());
    }
}

TEST(OptionBuiltinsTest, NamesIgnoreCaseAndTheLastValueHolds) {
    BuiltinCaller call(OptionBuiltins());
    EXPECT_EQ(call.Call("KestroSetOption", {S("wintitlematchmode"), N(2)}), 0);
    EXPECT_EQ(call.engine.options.titleMatchMode, 2);
    EXPECT_EQ(call.Call("KestroSetOption", {S("TRAYICONHIDE"), N(1)}), 0);
    // Same option under a differently cased name; this later 0 makes the icon visible again.
    EXPECT_EQ(call.Call("KestroSetOption", {S("TrayIconHide"), N(0)}), 0);
    EXPECT_TRUE(call.host.Tray().trayIconVisible);
}

TEST(OptionBuiltinsTest, UnknownNameIsError138WithoutMarker) {
    for (const char* name : {"WinWaitDelays", "WinWaitDela", "", "Win Wait Delay", "WinWaitDelay "}) {
        SCOPED_TRACE(name);
        ScriptFixture script;
        // A name off by one letter or a trailing space still stops the script with the BadOption
        // message and no column marker. $after is never assigned, and WinWaitDelay keeps its 250
        // default.
        script.Run({std::string("KestroSetOption(\"") + name + "\", 5)", "$after = 1"});
        EXPECT_EQ(script.ErrorMessage(), TextOf(Msg::BadOption));
        EXPECT_EQ(script.MarkerColumn(), -1);
        EXPECT_EQ(script.Var("after"), nullptr);
        EXPECT_EQ(script.engine.options.winWaitDelay, 250);
    }
}

TEST(OptionBuiltinsTest, ExpandEnvStringsReachesTheLexer) {
    ::setenv("KESTRO_OPTION_TEST", "value", 1);
    ScriptFixture script;
    // Only lines run while the option is on expand: the first and last assignments keep the
    // percent text, and the middle one gets the value.
    script.Run({"$before = \"<%KESTRO_OPTION_TEST%>\"", "KestroSetOption(\"ExpandEnvStrings\", 1)",
                "$on = \"<%KESTRO_OPTION_TEST%>\"", "KestroSetOption(\"ExpandEnvStrings\", 0)",
                "$off = \"<%KESTRO_OPTION_TEST%>\""});
    EXPECT_TRUE(script.host.boxes.empty()) << script.ErrorMessage();
    EXPECT_EQ(script.Var("before")->AsString(), "<%KESTRO_OPTION_TEST%>");
    EXPECT_EQ(script.Var("on")->AsString(), "<value>");
    EXPECT_EQ(script.Var("off")->AsString(), "<%KESTRO_OPTION_TEST%>");
}

// A line runs again and again while the option goes on and off and the
// environment changes between its runs: each run sees the values of its
// own moment, not those of a token list kept from an earlier run.
TEST(OptionBuiltinsTest, ExpandEnvStringsReadsTheEnvironmentEachTimeALineRuns) {
    ScriptFixture script;
    // Before each statement the variable holds the current value of $n.
    script.engine.hooks.runDueAdlib = [](Engine& engine) {
        const Variant* n = engine.variables.Find("n", ScopeMode::Any);
        ::setenv("KESTRO_CACHE_TEST", n ? n->AsString().c_str() : "none", 1);
    };
    script.Run({"$n = 0", "$seen = \"\"", "While $n < 5", "$n = $n + 1",
                "If $n = 2 Then KestroSetOption(\"ExpandEnvStrings\", 1)",
                "If $n = 4 Then KestroSetOption(\"ExpandEnvStrings\", 0)",
                "If $n = 5 Then KestroSetOption(\"ExpandEnvStrings\", 1)",
                "$seen = $seen & \"<%KESTRO_CACHE_TEST%>\"", "Wend"});
    ::unsetenv("KESTRO_CACHE_TEST");
    EXPECT_TRUE(script.host.boxes.empty()) << script.ErrorMessage();
    // Pass 1 runs with the option off. Passes 2 and 3 expand. Pass 4 turns it off. Pass 5 turns it
    // on again before the append. So one literal yields five results.
    EXPECT_EQ(script.Var("seen")->AsString(),
              "<%KESTRO_CACHE_TEST%><2><3><%KESTRO_CACHE_TEST%><5>");
}

}  // namespace
