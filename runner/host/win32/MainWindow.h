// The hidden top-level window that stands for a running script: it ends the
// run when closed, queues hot keys, and carries the tray icon with its
// pause menu. Its procedure only records events; script lines never run
// inside it.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "engine/HostEvents.h"
#include "host/win32/TrayIcon.h"

namespace kestro {

inline constexpr char kMainWindowClass[] = "Kestro v3";

class MainWindow {
public:
    static bool RegisterMainWindowClass(HINSTANCE instance);

    // `pausedPrefix` begins the tray tip while paused.
    MainWindow(HINSTANCE instance, TrayFlags& flags, HotKeyQueue& hotKeys, std::string scriptName,
               std::string pausedPrefix)
        : instance_(instance), flags_(flags), hotKeys_(hotKeys), scriptName_(std::move(scriptName)),
          pausedPrefix_(std::move(pausedPrefix)) {}
    // Destroys the window if it still exists.
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Creates the window, shown minimised then hidden; false when it could
    // not be created.
    bool CreateMainWindow();
    // Null once the window has been destroyed.
    HWND Handle() const { return window_; }
    void ShowBalloon(std::string_view title, std::string_view text, uint32_t timeoutMs, uint32_t infoFlags);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCreate();
    void OnDestroy();

    HICON Icon(int id) const;
    void AddTrayIcon();
    void RemoveTrayIcon();
    void UpdateTrayTip();
    void OnTrayTimer();
    void OnTrayClick(UINT mouseMessage);
    bool OnMenuCommand(int id);

    HINSTANCE instance_;
    TrayFlags& flags_;
    HotKeyQueue& hotKeys_;
    const std::string scriptName_;
    const std::string pausedPrefix_;
    HWND window_ = nullptr;
    HWND edit_ = nullptr;
    std::unique_ptr<TrayIcon> tray_;
    // Which icon the paused icon shows at the next tick.
    bool blinkPhase_ = false;
    // The tray menu is open (its modal loop dispatches further clicks).
    bool menuOpen_ = false;
    // The shell broadcasts this when the taskbar is made anew.
    UINT taskbarCreated_ = 0;
};

}  // namespace kestro
