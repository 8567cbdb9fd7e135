#include "core/ErrorReporter.h"
#include "engine/Engine.h"
#include "engine/WaitTimeout.h"
#include "engine/RunLoop.h"
#include "system/win32/ProcessList.h"
#include "system/win32/ProgramStart.h"
#include "system/win32/SystemFamilies.h"

namespace kestro {

namespace {

// A handler does not know where its call stands in the line, so its fatal
// errors are shown without a marker.
constexpr int32_t kNoMarker = -1;

// 0 with `process` set, or with @error 1 when the program could not be
// started and such failures are not fatal; 1 after a reported error.
int StartFromArguments(Engine& engine, const ArgList& args, UniqueKernelHandle& process) {
    DWORD systemError = 0;
    switch (StartProgram(engine, MakeStartRequest(args), process, systemError)) {
    case StartOutcome::Started: return 0;
    case StartOutcome::Reported: return 1;
    case StartOutcome::Refused: break;
    }
    if (engine.options.runErrorsFatal) return ReportErrorWithText(engine, Msg::RunFailed, SystemErrorText(systemError));
    engine.SetError(1);
    return 0;
}

int Run(Engine& engine, ArgList& args, Variant&) {
    UniqueKernelHandle process;
    return StartFromArguments(engine, args, process);
}

// The end of the process is what counts, not its exit code: a program may
// well end with the code that reads as "still active" (259).
bool ProcessEnded(Engine&, void* subject) {
    return WaitForSingleObject(static_cast<const UniqueKernelHandle*>(subject)->get(), 0) == WAIT_OBJECT_0;
}

// Waits for the program to end, running hot keys and the adlib function
// meanwhile; the result is its exit code.
int RunWait(Engine& engine, ArgList& args, Variant& result) {
    UniqueKernelHandle process;
    if (StartFromArguments(engine, args, process)) return 1;
    if (!process) return 0;
    engine.frame.wait = Wait{0, engine.host.Milliseconds(), ProcessEnded, &process};
    engine.state = EngineState::RunWait;
    RunLoop(engine, 0);
    DWORD exitCode = 0;
    if (GetExitCodeProcess(process.get(), &exitCode)) result.SetInt(static_cast<int32_t>(exitCode));
    return 0;
}

// Later systems than the NT 5 family have the logon call too.
bool HasRunAs(const OsVersion& os) { return os.isNT && os.osMajor >= 5; }

int RunAsSet(Engine& engine, ArgList& args, Variant& result) {
    if (!HasRunAs(engine.osVersion)) {
        result.SetInt(0);
        return 0;
    }
    RunAsCredentials& account = engine.Family<RunAsCredentials>();
    if (args.count() == 0) {
        account.Clear();
        return 0;
    }
    if (args.count() != 3) return ReportError(engine, Msg::ParameterCount, kNoMarker);
    account.Set(args.at(0).AsString(), args.at(1).AsString(), args.at(2).AsString());
    return 0;
}

// 1 after a list that cannot be read (reported).
int LookUp(Engine& engine, const std::string& name, ProcessLookup& lookup, DWORD& processId) {
    lookup = FindProcess(engine.osVersion, name, processId);
    if (lookup == ProcessLookup::ListFailed) return ReportError(engine, Msg::ProcessList, kNoMarker);
    return 0;
}

int ProcessExists(Engine& engine, ArgList& args, Variant& result) {
    ProcessLookup lookup;
    DWORD processId = 0;
    if (LookUp(engine, args.at(0).AsString(), lookup, processId)) return 1;
    result.SetInt(lookup == ProcessLookup::Found ? 1 : 0);
    return 0;
}

// The outcome of the termination is not reported.
int ProcessClose(Engine& engine, ArgList& args, Variant&) {
    ProcessLookup lookup;
    DWORD processId = 0;
    if (LookUp(engine, args.at(0).AsString(), lookup, processId)) return 1;
    if (lookup != ProcessLookup::Found) return 0;
    UniqueKernelHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, processId));
    if (process) TerminateProcess(process.get(), 0);
    return 0;
}

// A list that cannot be read during the wait ends the run.
bool ProcessRuns(Engine& engine, void* subject, bool wanted) {
    ProcessLookup lookup;
    DWORD processId = 0;
    if (LookUp(engine, *static_cast<const std::string*>(subject), lookup, processId)) return false;
    return (lookup == ProcessLookup::Found) == wanted;
}

bool ProcessAppeared(Engine& engine, void* subject) { return ProcessRuns(engine, subject, true); }
bool ProcessGone(Engine& engine, void* subject) { return ProcessRuns(engine, subject, false); }

// (name [, time-out in seconds]): 1 when the condition holds, 0 after the
// time-out; none or 0 waits without limit.
int WaitForProcess(Engine& engine, const ArgList& args, Variant& result, EngineState state,
                   bool (*condition)(Engine&, void*)) {
    std::string name = args.at(0).AsString();
    uint32_t timeoutMs = args.count() > 1 ? WaitTimeoutMs(args.at(1).AsInt()) : 0;
    engine.result.SetInt(1);
    engine.frame.wait = Wait{timeoutMs, engine.host.Milliseconds(), condition, &name};
    engine.state = state;
    RunLoop(engine, 0);
    result.CopyFrom(engine.result);
    return 0;
}

int ProcessWait(Engine& engine, ArgList& args, Variant& result) {
    return WaitForProcess(engine, args, result, EngineState::ProcessWait, ProcessAppeared);
}

int ProcessWaitClose(Engine& engine, ArgList& args, Variant& result) {
    return WaitForProcess(engine, args, result, EngineState::ProcessWaitClose, ProcessGone);
}

constexpr BuiltinRegistration kProcessBuiltins[] = {
    {"Run", Run},
    {"RunWait", RunWait},
    {"RunAsSet", RunAsSet},
    {"ProcessExists", ProcessExists},
    {"ProcessWait", ProcessWait},
    {"ProcessWaitClose", ProcessWaitClose},
    {"ProcessClose", ProcessClose},
};

}  // namespace

std::span<const BuiltinRegistration> ProcessBuiltins() { return kProcessBuiltins; }

}  // namespace kestro
