// Reading titles and control texts into the fixed buffers of a search, and
// the texts a window shows.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace kestro {

// How long a window's thread may take to answer a message before it
// counts as hung.
inline constexpr UINT kHungTimeoutMs = 5000;

// True when the window's thread does not answer a message within 5 s, or
// the system already counts it as hung.
bool IsWindowHung(HWND window);

// A top-level window's title, up to 32766 characters; `buffer` is sized on
// first use and the view points into it.
std::string_view ReadTitle(HWND window, std::vector<char>& buffer);

// A control's text, up to 32766 characters, by message: other processes'
// controls answer WM_GETTEXT but not GetWindowTextA. "" when the control
// reports no text or does not answer within 5 s.
std::string_view ReadControlText(HWND control, std::vector<char>& buffer);

// An edit control that shows its text masked. Other classes use the same
// style bit for something else.
bool IsPasswordField(HWND control, std::string_view className);

// What WinGetText gives: the texts of the window's visible descendants (all
// of them with `detectHiddenText`), each followed by a line feed, up to
// 32767 characters in all; descendants that do not answer are left out.
// Without `withPasswords` the texts of password fields are left out too.
std::string VisibleTextOf(HWND window, bool detectHiddenText, bool withPasswords);

}  // namespace kestro
