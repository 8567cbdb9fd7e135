/*
 * Starts a program with CreateProcessA or, when RunAsSet has stored an account, with
 * CreateProcessWithLogonW, which is loaded from advapi32 at the time of the call. StartProgram
 * picks between the two from the engine's RunAsCredentials. Both hand the new process back through
 * Outcome, which closes the thread handle. RunAsCredentials keeps each credential as UTF-16 in a
 * fixed buffer that Clear zeroes.
 */
#include "system/win32/ProgramStart.h"

#include <vector>

#include "core/ErrorReporter.h"
#include "engine/Engine.h"

namespace kestro {

namespace {

using CreateProcessWithLogonFn = BOOL(WINAPI*)(LPCWSTR, LPCWSTR, LPCWSTR, DWORD, LPCWSTR, LPWSTR, DWORD, LPVOID,
                                               LPCWSTR, LPSTARTUPINFOW, LPPROCESS_INFORMATION);

constexpr DWORD kLogonWithProfile = 1;  // LOGON_WITH_PROFILE
// The wide forms of the command line and the working directory hold at most
// this many characters.
constexpr int kMaxWideText = 4096;

// The text cut to `capacity` - 1 characters, in UTF-16 with its zero.
void ToWide(std::string_view text, wchar_t* out, int capacity) {
    // An empty text skips the conversion, since a zero input length makes the system call fail. A
    // failed conversion also returns 0 and leaves an empty string.
    int length = text.empty() ? 0
                              : MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out,
                                                    capacity - 1);
    out[length] = L'\0';
}

// Zeroes the whole credential buffer, not just the text up to its zero, and SecureZeroMemory is
// not dropped by the optimizer the way a plain fill could be.
void WipeText(wchar_t* text) { SecureZeroMemory(text, sizeof(wchar_t) * (RunAsCredentials::kMaxLength + 1)); }

StartOutcome Outcome(BOOL started, PROCESS_INFORMATION& info, UniqueKernelHandle& process) {
    if (!started) return StartOutcome::Refused;
    // The thread handle is never used, so it is closed here; the process handle passes to
    // `process`, which owns it from now on.
    CloseHandle(info.hThread);
    process.reset(info.hProcess);
    return StartOutcome::Started;
}

StartOutcome StartPlain(const StartRequest& request, UniqueKernelHandle& process, DWORD& systemError) {
    std::string commandLine = request.commandLine;  // the system may write into it
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // STARTF_USESHOWWINDOW makes the system apply wShowWindow to the program's first window.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(request.showFlag);
    PROCESS_INFORMATION info{};
    const char* directory = request.workingDirectory.empty() ? nullptr : request.workingDirectory.c_str();
    BOOL started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, directory,
                                  &startup, &info);
    if (!started) systemError = GetLastError();
    return Outcome(started, info, process);
}

// The library is loaded for this one start: a system without the entry
// still runs every script that does not use RunAs.
StartOutcome StartAsUser(Engine& engine, const RunAsCredentials& account, const StartRequest& request,
                         UniqueKernelHandle& process, DWORD& systemError) {
    UniqueLibrary advapi(LoadLibraryA("advapi32.dll"));
    auto createWithLogon = advapi ? EntryOf<CreateProcessWithLogonFn>(advapi.get(), "CreateProcessWithLogonW")
                                  : nullptr;
    if (!createWithLogon) {
        ReportError(engine, Msg::RunAsApi, -1);
        return StartOutcome::Reported;
    }
    std::vector<wchar_t> commandLine(kMaxWideText + 1), directory(kMaxWideText + 1);
    ToWide(request.commandLine, commandLine.data(), kMaxWideText + 1);
    ToWide(request.workingDirectory, directory.data(), kMaxWideText + 1);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(request.showFlag);
    PROCESS_INFORMATION info{};
    // LOGON_WITH_PROFILE loads the account's user profile. An empty working directory converts to
    // a leading zero, and null then gives the new process the caller's current directory.
    BOOL started = createWithLogon(account.User(), account.Domain(), account.Password(), kLogonWithProfile, nullptr,
                                   commandLine.data(), 0, nullptr, directory[0] ? directory.data() : nullptr,
                                   &startup, &info);
    if (!started) systemError = GetLastError();
    return Outcome(started, info, process);
}

}  // namespace

void RunAsCredentials::Set(std::string_view user, std::string_view domain, std::string_view password) {
    // Clearing first wipes any characters of a longer earlier credential that would otherwise
    // remain past the new terminating zero.
    Clear();
    ToWide(user.substr(0, kMaxLength), user_, kMaxLength + 1);
    ToWide(domain.substr(0, kMaxLength), domain_, kMaxLength + 1);
    ToWide(password.substr(0, kMaxLength), password_, kMaxLength + 1);
    on_ = true;
}

void RunAsCredentials::Clear() {
    WipeText(user_);
    WipeText(domain_);
    WipeText(password_);
    on_ = false;
}

StartOutcome StartProgram(Engine& engine, const StartRequest& request, UniqueKernelHandle& process, DWORD& systemError) {
    RunAsCredentials& account = engine.Family<RunAsCredentials>();
    if (account.On()) return StartAsUser(engine, account, request, process, systemError);
    return StartPlain(request, process, systemError);
}

std::string SystemErrorText(DWORD code) {
    // When FormatMessageA has no text for the code it returns 0, so the string comes back empty.
    char text[1024] = "";
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                  sizeof text, nullptr);
    return std::string(text, length);
}

}  // namespace kestro
