/*
 * Tests hot keys and the adlib timer against the headless host: HotKeyQueue order and overflow,
 * HotKeySet binding and its refusals, and how a queued press or a due adlib run calls a script
 * function between statements and during Sleep. Presses are injected through the host's onPump
 * hook, which runs at each pump, so each test picks the moment by clock or by current line. The
 * headless Sleep only advances the clock.
 */
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "host/HostFamily.h"
#include "host/HotKeys.h"

using namespace kestro;
using namespace kestro::test;

namespace {

// The code the headless host records for "^a": key 0x41 from its layout times 65536, plus modifier
// 2.
constexpr int32_t kCtrlA = 0x41 * 65536 + 2;

// Presses the hot key in slot 0 once, after the pump at which `when` first holds.
void PressOnceWhen(ScriptFixture& script, std::function<bool()> when, int times = 1) {
    // The flag is shared so that every copy std::function makes of the lambda sees the one press
    // already done.
    auto pressed = std::make_shared<bool>(false);
    script.host.onPump = [&script, when, pressed, times] {
        if (*pressed || !when()) return;
        *pressed = true;
        // Each push queues the same slot id, so `times` presses wait to run one after another.
        for (int i = 0; i < times; ++i) script.host.PressedHotKeys().Push(kFirstHotKeyId);
    };
}

}  // namespace

// Three rounds of 40 pushes and pops take the read and write positions round the buffer, and order
// must survive each wrap.
TEST(HotKeysTest, QueueKeepsOrderAcrossTheWrapAndDropsTheNewestWhenFull) {
    HotKeyQueue queue;
    int32_t id = 0;
    EXPECT_FALSE(queue.Pop(id));
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 40; ++i) queue.Push(i);
        for (int i = 0; i < 40; ++i) {
            ASSERT_TRUE(queue.Pop(id));
            EXPECT_EQ(id, i);
        }
        EXPECT_FALSE(queue.Pop(id));
    }
    // Pushing 70 into an empty queue keeps only the first kHotKeyQueueSize - 1 ids, in order; the
    // later pushes are lost.
    for (int i = 0; i < 70; ++i) queue.Push(100 + i);
    for (int i = 0; i < kHotKeyQueueSize - 1; ++i) {
        ASSERT_TRUE(queue.Pop(id));
        EXPECT_EQ(id, 100 + i);
    }
    EXPECT_FALSE(queue.Pop(id));
}

TEST(HotKeysTest, HotKeySetBindsRebindsAndRemoves) {
    ScriptFixture script;
    // "a", "+a" and an unknown key name are all refused with 0 and no registration. "^a" and
    // "{F1}" register, and binding "^a" again to g returns 1.
    script.Run({"Func f()", "EndFunc", "Func g()", "EndFunc",
                "$plain = HotKeySet(\"a\", \"f\")", "$shifted = HotKeySet(\"+a\", \"f\")",
                "$bad = HotKeySet(\"^{NOSUCH}\", \"f\")", "$ctrl = HotKeySet(\"^a\", \"f\")",
                "$f1 = HotKeySet(\"{F1}\", \"f\")", "$again = HotKeySet(\"^a\", \"g\")"});
    EXPECT_EQ(script.Var("plain")->AsInt(), 0);
    EXPECT_EQ(script.Var("shifted")->AsInt(), 0);
    EXPECT_EQ(script.Var("bad")->AsInt(), 0);
    EXPECT_EQ(script.Var("ctrl")->AsInt(), 1);
    EXPECT_EQ(script.Var("f1")->AsInt(), 1);
    EXPECT_EQ(script.Var("again")->AsInt(), 1);
    // Rebinding keeps the registration; the function changes.
    EXPECT_EQ(script.host.hotKeyRegistrations, 2);
    // Slots follow the order of binding, and the first carries id kFirstHotKeyId.
    const auto& slots = script.engine.Family<HostFamily>().hotKeys.slots;
    EXPECT_EQ(slots[0].id, kFirstHotKeyId);
    EXPECT_EQ(slots[0].keyCode, kCtrlA);
    EXPECT_EQ(slots[0].functionName, "g");
    // F1 has key code 0x70 and no modifier.
    EXPECT_EQ(slots[1].keyCode, 0x70 * 65536);
    EXPECT_EQ(script.host.registeredHotKeys.at(kFirstHotKeyId + 1), 0x70 * 65536);
}

TEST(HotKeysTest, OneArgumentRemovesABoundKeyAndFreesItsSlot) {
    ScriptFixture script;
    // Removing "^a" frees slot 0, so "#c" takes kFirstHotKeyId again while "!b" stays at the next
    // id.
    script.Run({"Func f()", "EndFunc", "HotKeySet(\"^a\", \"f\")", "HotKeySet(\"!b\", \"f\")",
                "$removed = HotKeySet(\"^a\")", "$reused = HotKeySet(\"#c\", \"f\")"});
    EXPECT_EQ(script.Var("removed")->AsInt(), 1);
    EXPECT_EQ(script.Var("reused")->AsInt(), 1);
    const auto& registered = script.host.registeredHotKeys;
    EXPECT_EQ(registered.size(), 2u);
    // Modifier values as recorded: # gives 8 and ! gives 1.
    EXPECT_EQ(registered.at(kFirstHotKeyId), 0x43 * 65536 + 8);
    EXPECT_EQ(registered.at(kFirstHotKeyId + 1), 0x42 * 65536 + 1);
}

TEST(HotKeysTest, RefusedKeyAndFullSlotsGiveZero) {
    ScriptFixture script;
    // When the host refuses the key, HotKeySet answers 0 without an error box and leaves the slot
    // unused.
    script.host.refusedKeys.insert(kCtrlA);
    script.Run({"Func f()", "EndFunc", "$held = HotKeySet(\"^a\", \"f\")"});
    EXPECT_EQ(script.Var("held")->AsInt(), 0);
    EXPECT_TRUE(script.host.boxes.empty());
    EXPECT_TRUE(script.engine.Family<HostFamily>().hotKeys.slots[0].used == false);

    ScriptFixture full;
    std::vector<std::string> many = {"Func f()", "EndFunc"};
    const char* prefixes[] = {"!", "#", "^!"};
    // Builds kHotKeySlotCount distinct keys, 26 letters per prefix, so one more "^a" finds no free
    // slot and returns 0.
    for (int i = 0; i < kHotKeySlotCount; ++i)
        many.push_back(std::string("HotKeySet(\"") + prefixes[i / 26] + static_cast<char>('a' + i % 26) + "\", \"f\")");
    many.push_back("$last = HotKeySet(\"^a\", \"f\")");
    full.Run(many);
    ASSERT_TRUE(full.host.boxes.empty()) << full.ErrorMessage();
    EXPECT_EQ(full.host.registeredHotKeys.size(), static_cast<size_t>(kHotKeySlotCount));
    EXPECT_EQ(full.Var("last")->AsInt(), 0);
}

TEST(HotKeysTest, UnknownFunctionIsError133WithoutMarker) {
    // An unknown function name stops the run before the next line. There is no column marker, no
    // key is registered and adlib stays off.
    for (const char* call : {"HotKeySet(\"{F2}\", \"nosuch\")", "AdlibEnable(\"nosuch\")"}) {
        SCOPED_TRACE(call);
        ScriptFixture script;
        script.Run({call, "$after = 1"});
        EXPECT_EQ(script.ErrorMessage(), TextOf(Msg::UnknownFunction));
        EXPECT_EQ(script.MarkerColumn(), -1);
        EXPECT_EQ(script.Var("after"), nullptr);
        EXPECT_TRUE(script.host.registeredHotKeys.empty());
        EXPECT_FALSE(script.engine.Family<HostFamily>().adlib.enabled);
    }
}

TEST(HotKeysTest, EndOfTheEngineUnregistersEveryKey) {
    HeadlessHost host;
    ScriptLineStore lines;
    {
        // The engine lives in an inner scope so that its destruction can be observed through the
        // host.
        Engine engine(host, host, lines);
        InstallPortableFamilies(engine, host, host);
        lines.AddLine(1, "Func f()", -1);
        lines.AddLine(2, "EndFunc", -1);
        lines.AddLine(3, "HotKeySet(\"^a\", \"f\")", -1);
        // A one-argument call on a key not yet bound still registers it, which is why two keys are
        // held.
        lines.AddLine(4, "HotKeySet(\"^b\")", -1);
        lines.Freeze();
        ASSERT_TRUE(CheckBlocks(engine) && ScanFunctions(engine));
        RunLoop(engine, 1);
        EXPECT_EQ(host.registeredHotKeys.size(), 2u);
    }
    EXPECT_TRUE(host.registeredHotKeys.empty());
}

TEST(HotKeysTest, HotKeyRunsDuringSleepAndTheSleepKeepsItsTime) {
    ScriptFixture script;
    // The press comes at 30 ms, during Sleep(100). "k" is logged before "s" because the function
    // runs before the Sleep returns.
    PressOnceWhen(script, [&] { return script.host.clock >= 30; });
    script.Run({"Func hk()", "$log = $log & \"k\"", "Sleep(40)", "EndFunc", "$log = \"\"",
                "HotKeySet(\"^a\", \"hk\")", "Sleep(100)", "$log = $log & \"s\""});
    EXPECT_EQ(script.Var("log")->AsString(), "ks");
    // The 40 ms of the function count toward the 100 ms of the Sleep.
    EXPECT_GE(script.host.clock, 100u);
    EXPECT_LT(script.host.clock, 120u);
}

TEST(HotKeysTest, QueuedPressesRunOneAfterTheOtherWithoutNesting) {
    ScriptFixture script;
    // Three presses queued at 10 ms run in turn. $max stays 1 because none starts inside another,
    // and the clock reaches at least 10 + 3 × 50 = 160 ms.
    PressOnceWhen(script, [&] { return script.host.clock >= 10; }, 3);
    script.Run({"Func hk()", "$d = $d + 1", "If $d > $max Then $max = $d", "$n = $n + 1", "Sleep(50)",
                "$d = $d - 1", "EndFunc", "$d = 0", "$max = 0", "$n = 0", "HotKeySet(\"^a\", \"hk\")",
                "Sleep(20)"});
    EXPECT_EQ(script.Var("n")->AsInt(), 3);
    EXPECT_EQ(script.Var("max")->AsInt(), 1);
    EXPECT_GE(script.host.clock, 160u);
}

TEST(HotKeysTest, ErrorAndResultOfTheInterruptedCodeAreGivenBack) {
    ScriptFixture script;
    // Pressed after line 8 (SetError(3)) ran, before the EndFunc of outer.
    PressOnceWhen(script, [&] { return script.engine.frame.currentLine == 8; });
    script.Run({"Func hk()", "SetError(7)", "Return 9", "EndFunc", "HotKeySet(\"^a\", \"hk\")",
                "$r = outer()", "Func outer()", "SetError(3)", "EndFunc", "$e = @error"});
    ASSERT_TRUE(script.host.boxes.empty()) << script.ErrorMessage();
    // hk's SetError(7) and Return 9 do not reach the interrupted code: outer returns 0 and @error
    // keeps 3.
    EXPECT_EQ(script.Var("r")->AsInt(), 0);
    EXPECT_EQ(script.Var("e")->AsInt(), 3);
}

TEST(HotKeysTest, KeyHeldWithoutFunctionIsIgnored) {
    ScriptFixture script;
    // The press arrives after "^a" is held with no function. It must be dropped without running
    // anything or raising an error.
    PressOnceWhen(script, [&] { return script.engine.frame.currentLine == 1; });
    script.Run({"HotKeySet(\"^a\")", "$n = 1", "$n = $n + 1"});
    ASSERT_TRUE(script.host.boxes.empty()) << script.ErrorMessage();
    EXPECT_EQ(script.Var("n")->AsInt(), 2);
}

TEST(HotKeysTest, ErrorInHotKeyFunctionEndsTheRun) {
    ScriptFixture script;
    PressOnceWhen(script, [&] { return script.host.clock >= 20; });
    script.Run({"Func hk()", "$x = $nosuch", "EndFunc", "HotKeySet(\"^a\", \"hk\")", "Sleep(1000)",
                "$after = 1"});
    // The error box ends the run: $after is never set, and the clock stays far below the 1000 ms
    // Sleep.
    EXPECT_EQ(script.ErrorMessage(), TextOf(Msg::UndeclaredVariable));
    EXPECT_EQ(script.Var("after"), nullptr);
    EXPECT_LT(script.host.clock, 100u);
}

TEST(AdlibTest, RunsEveryPeriodDuringSleep) {
    // A period of 100 over the 1000 ms Sleep gives 9 or 10 runs. No period, 0 and a negative
    // period all give 3 or 4.
    const struct { const char* enable; int minRuns, maxRuns; } cases[] = {
        {"AdlibEnable(\"tick\", 100)", 9, 10},
        {"AdlibEnable(\"tick\")", 3, 4},
        {"AdlibEnable(\"tick\", 0)", 3, 4},
        {"AdlibEnable(\"tick\", -5)", 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enable);
        ScriptFixture script;
        script.Run({"Func tick()", "$n = $n + 1", "SetError(5)", "EndFunc", "$n = 0", c.enable, "Sleep(1000)",
                    "$e = @error"});
        ASSERT_TRUE(script.host.boxes.empty()) << script.ErrorMessage();
        EXPECT_GE(script.Var("n")->AsInt(), c.minRuns);
        EXPECT_LE(script.Var("n")->AsInt(), c.maxRuns);
        // tick's SetError(5) does not leak: @error after the Sleep is 0.
        EXPECT_EQ(script.Var("e")->AsInt(), 0);
    }
}

TEST(AdlibTest, LateRunsAreNotMadeUp) {
    ScriptFixture script;
    // Line 6 stands for a statement that takes a second.
    bool slow = false;
    script.host.onPump = [&] {
        if (slow || script.engine.frame.currentLine != 6) return;
        slow = true;
        script.host.clock += 1000;
    };
    script.Run({"Func tick()", "$n = $n + 1", "EndFunc", "$n = 0", "AdlibEnable(\"tick\", 100)", "$a = 1",
                "$b = $n", "$c = $n"});
    // Only one run follows the jump: $n is 1 on both lines, so the missed periods are not caught
    // up.
    EXPECT_EQ(script.Var("b")->AsInt(), 1);
    EXPECT_EQ(script.Var("c")->AsInt(), 1);
}

TEST(AdlibTest, DisableStopsIt) {
    ScriptFixture script;
    script.Run({"Func tick()", "$n = $n + 1", "EndFunc", "$n = 0", "AdlibEnable(\"tick\", 50)", "Sleep(300)",
                "$r = AdlibDisable()", "$m = $n", "Sleep(300)"});
    // AdlibDisable returns 1. 300 ms at a 50 ms period gives at least 5 runs, and none follow the
    // disable.
    EXPECT_EQ(script.Var("r")->AsInt(), 1);
    EXPECT_GE(script.Var("m")->AsInt(), 5);
    EXPECT_EQ(script.Var("n")->AsInt(), script.Var("m")->AsInt());
}

TEST(AdlibTest, ExitInsideEndsTheRun) {
    ScriptFixture script;
    script.Run({"Func stop()", "Exit 4", "EndFunc", "AdlibEnable(\"stop\", 50)", "Sleep(10000)", "$after = 1"});
    // Exit inside the adlib function sets the exit code and ends the run long before the 10 s
    // Sleep would.
    EXPECT_EQ(script.engine.exitCode, 4);
    EXPECT_EQ(script.Var("after"), nullptr);
    EXPECT_LT(script.host.clock, 200u);
}

// The function of a hot key runs between two statements of a tight loop and
// of a function body; the lines it interrupts go on with their own variables.
TEST(HotKeysTest, HotKeyRunsInsideATightLoopAndInsideACall) {
    ScriptFixture script;
    // Line 16 is the body of the While, line 8 that of the For in work().
    auto pressedAt = std::make_shared<std::vector<int32_t>>();
    script.host.onPump = [&script, pressedAt] {
        int32_t line = script.engine.frame.currentLine;
        if ((line == 16 || line == 8) && std::find(pressedAt->begin(), pressedAt->end(), line) == pressedAt->end()) {
            pressedAt->push_back(line);
            script.host.PressedHotKeys().Push(kFirstHotKeyId);
        }
    };
    script.Run({"Func hk()", "Local $i", "$i = 100", "$hits = $hits + 1", "EndFunc",
                "Func work($k)", "For $j = 1 To $k", "$t = $t + 1", "Next", "Return $t", "EndFunc",
                "$hits = 0", "HotKeySet(\"^a\", \"hk\")", "$i = 0", "While $i < 200", "$i = $i + 1", "Wend",
                "$r = work(200)"});
    ASSERT_TRUE(script.host.boxes.empty()) << script.ErrorMessage();
    EXPECT_EQ(*pressedAt, (std::vector<int32_t>{16, 8}));
    EXPECT_EQ(script.Var("hits")->AsInt(), 2);
    // hk's Local $i = 100 leaves the global $i alone, so the While still ends at 200 and work()
    // still counts 200.
    EXPECT_EQ(script.Var("i")->AsInt(), 200);
    EXPECT_EQ(script.Var("r")->AsInt(), 200);
}
