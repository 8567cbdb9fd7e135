#include "engine/RunLoop.h"

#include "engine/Engine.h"
#include "engine/ExecuteStatement.h"
#include "engine/Statement.h"

namespace kestro {

namespace {

constexpr uint32_t kWaitPollMs = 10;

void PostCloseOnce(Engine& engine) {
    if (engine.closePosted) return;
    engine.closePosted = true;
    engine.host.PostCloseToMainWindow();
}

void EndWait(Engine& engine) {
    engine.state = EngineState::Running;
    engine.leaveLoop = true;
}

// One pass of a timed wait. The elapsed time is an unsigned 32-bit
// difference, so the wrap of the millisecond counter does no harm. A Sleep
// of 0 ms ends after its first pass.
void WaitPass(Engine& engine) {
    const Wait& wait = engine.frame.wait;
    engine.host.Sleep(kWaitPollMs);
    uint32_t elapsed = engine.host.Milliseconds() - wait.start;
    bool sleeping = engine.state == EngineState::Sleeping;
    if ((wait.timeoutMs != 0 && elapsed >= wait.timeoutMs) || (sleeping && wait.timeoutMs == 0)) {
        if (!sleeping) engine.result.SetInt(0);
        EndWait(engine);
        return;
    }
    if (sleeping || wait.holds == nullptr) return;
    if (!wait.holds(engine, wait.subject)) return;
    // result keeps the 1 the waiting built-in stored before the wait.
    EndWait(engine);
    engine.host.Sleep(static_cast<uint32_t>(engine.options.winWaitDelay));
}

// One pass of RunWait: its condition (the program has ended) is tested
// before the pause, and no WinWaitDelay follows. There is no time-out.
void RunWaitPass(Engine& engine) {
    const Wait& wait = engine.frame.wait;
    if (wait.holds == nullptr || wait.holds(engine, wait.subject)) {
        EndWait(engine);
        return;
    }
    engine.host.Sleep(kWaitPollMs);
}

// Most passes find no key waiting, nothing paused, no wait going on and
// no adlib function: then no hook has anything to do.
bool NothingToService(const Engine& engine) {
    return engine.hooks.runDueAdlib == nullptr && engine.state == EngineState::Running &&
           engine.host.PressedHotKeys().IsEmpty() && !engine.host.Tray().paused;
}

}  // namespace

bool ServiceWaits(Engine& engine) {
    const ServiceHooks& hooks = engine.hooks;
    // Each hook is asked only when the host says it may have work.
    Host& host = engine.host;
    if (!host.PressedHotKeys().IsEmpty() && hooks.runQueuedHotKey && hooks.runQueuedHotKey(engine)) return true;
    if (host.Tray().paused && hooks.isPaused && hooks.isPaused(engine)) {
        engine.host.Sleep(kWaitPollMs);
        return true;
    }
    if (hooks.runDueAdlib) {
        hooks.runDueAdlib(engine);
        if (engine.state == EngineState::Ending) return true;
    }
    switch (engine.state) {
    case EngineState::RunWait:
        RunWaitPass(engine);
        return true;
    case EngineState::ProcessWait:
    case EngineState::ProcessWaitClose:
    case EngineState::Sleeping:
    case EngineState::WinWait:
    case EngineState::WinWaitClose:
    case EngineState::WinWaitActive:
    case EngineState::WinWaitNotActive:
        WaitPass(engine);
        return true;
    default:
        return false;
    }
}

void RunLoop(Engine& engine, int32_t startLine) {
    int32_t nextLine = startLine;
    ++engine.loopDepth;
    engine.leaveLoop = false;
    while (!engine.quitSeen && !engine.leaveLoop) {
        if (engine.host.PumpMessages()) {
            engine.closePosted = true;
            engine.quitSeen = true;
            engine.state = EngineState::Ending;
            continue;
        }
        if (engine.state == EngineState::Ending) {
            // Lines no longer run; the loop pumps until the window is gone.
            PostCloseOnce(engine);
            continue;
        }
        if (!NothingToService(engine) && ServiceWaits(engine)) continue;
        int32_t line = nextLine++;
        engine.frame.currentLine = line;
        Statement* statement = engine.statements.Find(line);
        if (!statement) {
            if (!engine.lines.LineText(line)) {
                engine.state = EngineState::Ending;
                continue;
            }
            statement = CompileLine(engine, line);
            if (!statement) continue;
        }
        // A failed statement has reported its error (the state is Ending),
        // or it was a silent failure such as a call of "UNUSED".
        ExecuteStatement(engine, *statement, nextLine);
    }
    --engine.loopDepth;
    engine.leaveLoop = false;
    if (engine.loopDepth == 0 && !engine.quitSeen) {
        PostCloseOnce(engine);
        engine.host.WaitForQuit();
        engine.quitSeen = true;
    }
}

void SleepInLoop(Engine& engine, uint32_t ms) {
    engine.frame.wait = Wait{ms, engine.host.Milliseconds()};
    engine.state = EngineState::Sleeping;
    RunLoop(engine, 0);
}

}  // namespace kestro
