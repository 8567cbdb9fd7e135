// Starting programs for Run and RunWait: as the script's own user, or with
// the credentials of RunAsSet.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "engine/FamilyState.h"
#include "system/ProcessRules.h"
#include "system/win32/SystemHandles.h"

namespace kestro {

class Engine;

// The account of RunAsSet. The credentials stay in memory only, go only to
// the system's logon-and-start call, and are wiped when replaced, when RunAs
// is switched off and at the end of the run.
class RunAsCredentials final : public FamilyState {
public:
    static constexpr int kMaxLength = 256;  // characters of each credential

    RunAsCredentials() = default;
    RunAsCredentials(const RunAsCredentials&) = delete;
    RunAsCredentials& operator=(const RunAsCredentials&) = delete;
    ~RunAsCredentials() override { Clear(); }

    bool On() const { return on_; }
    void Set(std::string_view user, std::string_view domain, std::string_view password);
    // Switches RunAs off.
    void Clear();

    const wchar_t* User() const { return user_; }
    const wchar_t* Domain() const { return domain_; }
    const wchar_t* Password() const { return password_; }

private:
    bool on_ = false;
    wchar_t user_[kMaxLength + 1] = {};
    wchar_t domain_[kMaxLength + 1] = {};
    wchar_t password_[kMaxLength + 1] = {};
};

enum class StartOutcome {
    Started,   // `process` holds the new process
    Refused,   // the system could not start it; `systemError` says why
    Reported,  // a fatal script error was shown
};

StartOutcome StartProgram(Engine& engine, const StartRequest& request, UniqueKernelHandle& process, DWORD& systemError);

// The system's text for an error code, as it gives it; "" when it has none.
std::string SystemErrorText(DWORD code);

}  // namespace kestro
