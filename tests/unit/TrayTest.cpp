/*
 * Tests the tray side of the host: TrayTipText for the icon's tip, the tray builtins, and pausing.
 * The builtins run through BuiltinCaller, except TrayTip, which is called straight from the
 * TrayBuiltins table on a HeadlessHost set to a chosen system version. The pause tests run scripts
 * through ScriptFixture and drive the pause from host.onPump, a callback in which they read the
 * host's clock and the script's state and set the tray's paused flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "BuiltinCaller.h"
#include "ScriptFixture.h"
#include "host/HotKeys.h"
#include "host/TrayBuiltins.h"
#include "host/TrayText.h"

using namespace kestro;
using namespace kestro::test;

TEST(TrayTextTest, TipIsTheFileNameAfterThePrefixCutTo63) {
    const std::string name80 = std::string(40, 'a') + std::string(40, 'b');
    const struct {
        std::string name;
        bool paused;
        std::string tip;
    } cases[] = {
        {"run.exe", false, "run.exe"},
        {"run.exe", true, "(Paused) run.exe"},
        {"", true, "(Paused) "},
        {name80, false, name80.substr(0, 63)},
        // The cut applies to the whole tip, so the prefix leaves 54 of the name.
        {name80, true, "(Paused) " + name80.substr(0, 54)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + (c.paused ? " paused" : ""));
        // The prefix comes from the message table; the expected tips show it as "(Paused) ", nine
        // characters, which is why 54 of the name fit in 63.
        EXPECT_EQ(TrayTipText(c.name, c.paused, MessageText(Msg::PausedPrefix)), c.tip);
    }
}

namespace {

// TrayTip on a system of the given version; the host keeps the balloons.
int CallTrayTip(HeadlessHost& host, uint32_t major, uint32_t platform, std::initializer_list<Variant> args) {
    host.osVersion.major = major;
    host.osVersion.platformId = platform;
    ScriptLineStore lines;
    Engine engine(host, host, lines);
    InstallPortableFamilies(engine, host, host);
    ArgList list;
    for (const Variant& v : args) list.Append(v);
    // The result starts at 1, so the check below shows the handler leaves it at 1 whether or not a
    // balloon is shown.
    Variant result = Variant::FromInt(1);
    // TrayTip is found by its table name, and its handler is called directly with the engine built
    // here for the chosen version.
    for (const BuiltinRegistration& entry : TrayBuiltins())
        if (entry.name == "TrayTip") {
            int status = entry.handler(engine, list, result);
            EXPECT_EQ(result.AsInt(), 1);
            EXPECT_EQ(engine.errorCode, 0);
            return status;
        }
    // A table without TrayTip fails the test, and -1 differs from the status 0 the version test
    // expects.
    ADD_FAILURE() << "no TrayTip";
    return -1;
}

}  // namespace

TEST(TrayBuiltinsTest, TitleIsSetAsTextAndReadBackAsString) {
    BuiltinCaller call(TrayBuiltins());
    EXPECT_EQ(call.Call("KestroWinSetTitle", {N(12.5)}), 0);
    EXPECT_EQ(call.result.AsInt(), 1);
    // The Number 12.5 is stored as its text.
    EXPECT_EQ(call.host.windowTitle, "12.5");
    ExpectTextResult(call, {"KestroWinGetTitle", {}, "12.5", true});
}

TEST(TrayBuiltinsTest, BreakTakesTheFlagAsAnInteger) {
    const struct {
        Variant flag;
        bool enabled;
    } cases[] = {{N(0), false}, {N(1), true}, {N(-1), true}, {N(0.9), false}, {S("2"), true}, {S("x"), false}};
    BuiltinCaller call(TrayBuiltins());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag.AsString());
        // The flag is set to the opposite first, so each case has to change it.
        call.host.Tray().trayMenuEnabled = !c.enabled;
        ExpectTextResult(call, {"Break", {c.flag}, "1", false});
        EXPECT_EQ(call.host.Tray().trayMenuEnabled, c.enabled);
    }
}

TEST(TrayBuiltinsTest, TrayTipActsOnlyOnTheNtFamilysVersion5) {
    const struct {
        uint32_t major, platform;
        bool shown;
    } cases[] = {{4, 2, false}, {4, 1, false}, {5, 2, true}, {6, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.major * 10 + c.platform);
        HeadlessHost host;
        EXPECT_EQ(CallTrayTip(host, c.major, c.platform, {S("t"), S("x"), N(5)}), 0);
        EXPECT_EQ(host.balloons.size(), c.shown ? 1u : 0u);
    }
}

TEST(TrayBuiltinsTest, TrayTipCutsItsTextsAndTakesSecondsAsMilliseconds) {
    const struct {
        Variant seconds;
        uint32_t timeoutMs;
    } cases[] = {{N(5), 5000}, {N(0.5), 500}, {N(0), 0}, {N(-2), 0}, {S("3"), 3000}, {N(1e12), 0xFFFFFFFFu}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds.AsString());
        HeadlessHost host;
        // The 70-character title is cut to 63 and the 300-character text to 255; the fourth
        // argument, 2, becomes the balloon's flags.
        CallTrayTip(host, 5, 2, {S(std::string(70, 't')), S(std::string(300, 'x')), c.seconds, N(2)});
        ASSERT_EQ(host.balloons.size(), 1u);
        const HeadlessHost::Balloon& balloon = host.balloons[0];
        EXPECT_EQ(balloon.title, std::string(63, 't'));
        EXPECT_EQ(balloon.text, std::string(255, 'x'));
        EXPECT_EQ(balloon.timeoutMs, c.timeoutMs);
        EXPECT_EQ(balloon.infoFlags, 2u);
    }
    HeadlessHost host;
    // Without a fourth argument, the flags are 0.
    CallTrayTip(host, 5, 2, {S("t"), S("x"), N(1)});
    ASSERT_EQ(host.balloons.size(), 1u);
    EXPECT_EQ(host.balloons[0].infoFlags, 0u);
}

TEST(PauseTest, NoLineAndNoAdlibRunWhilePausedButHotKeysDo) {
    ScriptFixture script;
    std::string logAtResume = "not paused";
    uint32_t pausedAt = 0;
    bool hotKeyPressed = false;
    script.host.onPump = [&] {
        TrayFlags& tray = script.host.Tray();
        // Paused right after AdlibEnable ran, for 500 ms.
        if (pausedAt == 0 && script.engine.frame.currentLine == 10) {
            tray.paused = true;
            // The clock may be 0 here, and 0 in pausedAt means not yet paused, so one is added to
            // keep the pause from starting again.
            pausedAt = script.host.clock + 1;
        }
        if (!tray.paused) return;
        // The hot key comes 100 ms into the pause, so hk runs while the script is paused.
        if (!hotKeyPressed && script.host.clock >= pausedAt + 100) {
            hotKeyPressed = true;
            script.host.PressedHotKeys().Push(kFirstHotKeyId);
        }
        if (script.host.clock >= pausedAt + 500) {
            tray.paused = false;
            // The log is read at resume: "k" alone shows that neither tick nor the "p" line ran
            // during the pause.
            logAtResume = script.Var("log")->AsString();
        }
    };
    // The hot-key function's own Sleep ends while the script is still paused.
    script.Run({"Func hk()", "Sleep(50)", "$log = $log & \"k\"", "EndFunc", "Func tick()", "$log = $log & \"a\"",
                "EndFunc", "$log = \"\"", "HotKeySet(\"^a\", \"hk\")", "AdlibEnable(\"tick\", 100)",
                "$log = $log & \"p\""});
    // No message box means the script raised no error; otherwise the fixture's error text is
    // printed.
    ASSERT_TRUE(script.host.boxes.empty()) << script.ErrorMessage();
    EXPECT_EQ(logAtResume, "k");
    // After the pause the adlib function is due once, not once per period missed.
    EXPECT_EQ(script.Var("log")->AsString(), "kap");
}

TEST(PauseTest, SleepKeepsCountingWhilePaused) {
    ScriptFixture script;
    uint32_t doneAt = 0;
    script.host.onPump = [&] {
        TrayFlags& tray = script.host.Tray();
        // The script is paused from 200 to 700 ms. A Sleep of 1000 that stopped counting while
        // paused would end near 1500, not before 1050.
        tray.paused = script.host.clock >= 200 && script.host.clock < 700;
        if (doneAt == 0 && script.Var("done") != nullptr) doneAt = script.host.clock;
    };
    script.Run({"Sleep(1000)", "$done = 1", "$x = 0"});
    EXPECT_GE(doneAt, 1000u);
    EXPECT_LT(doneAt, 1050u);
}
