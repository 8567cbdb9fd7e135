// Pictures loaded from files through the system's picture objects.
#pragma once

#include <windows.h>
// After windows.h, which they need.
#include <ocidl.h>
#include <olectl.h>

#include <string>

#include "dialogs/win32/DialogHandles.h"

namespace kestro {

// The picture in the file (the formats the system's picture loader reads:
// bitmaps, GIF, JPEG among them), or an empty reference when the file
// cannot be read or holds no picture.
ComRef<IPicture> LoadPictureFile(const std::string& path);

}  // namespace kestro
