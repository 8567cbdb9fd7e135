#include "host/win32/TrayIcon.h"

#include <cstring>

#include "host/TrayText.h"

namespace kestro {

namespace {

constexpr UINT kIconId = 1;

// The two layouts of the shell's record, as the 32-bit program has them; the
// 64-bit build uses the same layouts with its own pointer sizes.
static_assert(sizeof(void*) != 4 || NOTIFYICONDATAA_V1_SIZE == 88);
static_assert(sizeof(void*) != 4 || NOTIFYICONDATAA_V2_SIZE == 488);

// Copies at most size - 1 characters and always ends the field.
template <size_t N>
void CopyField(char (&field)[N], std::string_view text, size_t limit) {
    size_t n = text.size() < limit ? text.size() : limit;
    if (n > N - 1) n = N - 1;
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

}  // namespace

NOTIFYICONDATAA TrayIcon::Record(UINT flags, DWORD size) const {
    NOTIFYICONDATAA record;
    std::memset(&record, 0, sizeof record);
    record.cbSize = size;
    record.hWnd = owner_;
    record.uID = kIconId;
    record.uFlags = flags;
    return record;
}

void TrayIcon::Add(HICON icon) {
    if (shown_) return;
    shown_ = true;
    NOTIFYICONDATAA record = Record(NIF_MESSAGE | NIF_ICON);
    record.uCallbackMessage = kCallbackMessage;
    record.hIcon = icon;
    Shell_NotifyIconA(NIM_ADD, &record);
}

void TrayIcon::Remove() {
    if (!shown_) return;
    shown_ = false;
    NOTIFYICONDATAA record = Record(0);
    Shell_NotifyIconA(NIM_DELETE, &record);
}

void TrayIcon::SetTip(std::string_view tip) {
    if (!shown_) return;
    NOTIFYICONDATAA record = Record(NIF_TIP);
    CopyField(record.szTip, tip, kTrayTipChars);
    Shell_NotifyIconA(NIM_MODIFY, &record);
}

void TrayIcon::SetIcon(HICON icon) {
    if (!shown_) return;
    NOTIFYICONDATAA record = Record(NIF_ICON);
    record.hIcon = icon;
    Shell_NotifyIconA(NIM_MODIFY, &record);
}

// Sent whether or not the icon is shown: the shell ignores a balloon for an
// icon it does not have.
void TrayIcon::ShowBalloon(std::string_view title, std::string_view text, uint32_t timeoutMs,
                           uint32_t infoFlags) {
    NOTIFYICONDATAA record = Record(NIF_INFO, NOTIFYICONDATAA_V2_SIZE);
    CopyField(record.szInfoTitle, title, kBalloonTitleChars);
    CopyField(record.szInfo, text, kBalloonTextChars);
    record.uTimeout = timeoutMs;
    record.dwInfoFlags = infoFlags;
    Shell_NotifyIconA(NIM_MODIFY, &record);
}

}  // namespace kestro
