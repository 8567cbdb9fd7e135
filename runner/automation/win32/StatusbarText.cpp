#include "automation/win32/StatusbarText.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "automation/ControlIdentifier.h"
#include "automation/win32/CrossProcessBuffer.h"

namespace kestro {

int32_t StatusbarPartCount(HWND bar) { return static_cast<int32_t>(SendMessageA(bar, SB_GETPARTS, 0, 0)); }

// Status bars copy a part's text whole, so the buffer is made large enough
// for it; the text kept is cut to the 4095-byte buffer scripts have always
// had.
bool ReadStatusbarPart(HWND bar, int32_t part, bool isNT, std::string& text) {
    if (!IsStatusbarPart(part, StatusbarPartCount(bar))) return false;
    WPARAM index = static_cast<WPARAM>(part - 1);
    constexpr size_t kResultBuffer = 4095;
    size_t length = LOWORD(SendMessageA(bar, SB_GETTEXTLENGTHA, index, 0));
    CrossProcessBuffer buffer;
    std::vector<char> copied;
    if (!buffer.Open(bar, std::max(kResultBuffer, length + 1), isNT)) return false;
    SendMessageA(bar, SB_GETTEXTA, index, reinterpret_cast<LPARAM>(buffer.TargetAddress()));
    if (!buffer.Read(copied)) return false;
    text.assign(TextInBuffer(copied.data(), kResultBuffer));
    return true;
}

}  // namespace kestro
