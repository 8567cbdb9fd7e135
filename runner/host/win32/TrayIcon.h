// The main window's one icon in the shell's tray.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdint>
#include <string_view>

namespace kestro {

// Owns the icon while it is in the tray: removed at the latest when this is
// destroyed. The record is the first, shortest layout of the shell's
// structure (what every shell understands); balloons need the second.
class TrayIcon {
public:
    // Mouse events on the icon come to the owner as this message.
    static constexpr UINT kCallbackMessage = WM_USER + 1;

    explicit TrayIcon(HWND owner) : owner_(owner) {}
    ~TrayIcon() { Remove(); }
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    bool Shown() const { return shown_; }
    // Nothing when already shown.
    void Add(HICON icon);
    // Nothing when not shown.
    void Remove();
    void SetTip(std::string_view tip);
    void SetIcon(HICON icon);
    void ShowBalloon(std::string_view title, std::string_view text, uint32_t timeoutMs, uint32_t infoFlags);

private:
    NOTIFYICONDATAA Record(UINT flags, DWORD size = NOTIFYICONDATAA_V1_SIZE) const;

    HWND owner_;
    bool shown_ = false;
};

}  // namespace kestro
