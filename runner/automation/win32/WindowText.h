// Reading titles and control texts into the fixed buffers of a search.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

namespace kestro {

// A top-level window's title, up to 32766 characters; `buffer` is sized on
// first use and the view points into it.
std::string_view ReadTitle(HWND window, std::vector<char>& buffer);

// A control's text, up to 32766 characters, by message: other processes'
// controls answer WM_GETTEXT but not GetWindowTextA. "" when the control
// reports no text or does not answer within 5 s.
std::string_view ReadControlText(HWND control, std::vector<char>& buffer);

}  // namespace kestro
