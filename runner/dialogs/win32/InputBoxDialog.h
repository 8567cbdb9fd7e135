// The input box: the program's own resizable dialog with a prompt, an edit
// field, OK and Cancel.
#pragma once

#include <windows.h>

#include "dialogs/InputBoxLayout.h"

namespace kestro {

// Shows the box, owned by `owner` when that is not null, until the user
// closes it. IDOK when the user confirmed: data.text is then the text typed
// (at most 255 characters); otherwise data.text is "".
INT_PTR ShowInputBox(HWND owner, InputBoxData& data);

}  // namespace kestro
