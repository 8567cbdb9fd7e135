// The input box: what a call asks for, where the box opens and where its
// controls go whenever it is sized.
#pragma once

#include <cstdint>
#include <string>

#include "core/ArgList.h"
#include "dialogs/DialogGeometry.h"

namespace kestro {

// One InputBox call; sizes and places are -1 when not given.
struct InputBoxData {
    std::string title;
    std::string prompt;
    // In: the default text; out: the text the user confirmed.
    std::string text;
    char passwordChar = 0;  // 0: the typed text shows
    int32_t width = -1;
    int32_t height = -1;
    int32_t left = -1;
    int32_t top = -1;
};

// False for five or seven arguments: a size needs both of its numbers, and
// so does a place.
bool ReadInputBoxArgs(const ArgList& args, InputBoxData& data);

// Where the box goes once it exists. `window` is the place the dialog
// manager gave it (edges in any order). A size given without a place is
// centred on the desktop: `centre` says so, and the caller centres the box
// at the size it really took, which the minimum size may have changed.
struct InputBoxPlacement {
    Bounds bounds;
    bool centre = false;
};
InputBoxPlacement PlaceInputBox(int32_t left, int32_t top, int32_t right, int32_t bottom, const InputBoxData& data);

// The place of a box of that size centred on a desktop of that size.
Bounds CentreOnDesktop(int32_t desktopWidth, int32_t desktopHeight, int32_t width, int32_t height);

// The controls' places for a client area of that size. The buttons keep
// their sizes and the edit its height; everything else follows the width.
struct InputBoxControls {
    Bounds ok;
    Bounds cancel;
    Bounds edit;
    Bounds prompt;
};
InputBoxControls LayOutInputBox(int32_t clientWidth, int32_t clientHeight, Bounds ok, Bounds cancel,
                                int32_t editHeight);

// The smallest size the user can drag the box to.
inline constexpr int32_t kInputBoxMinWidth = 190;
inline constexpr int32_t kInputBoxMinHeight = 114;

}  // namespace kestro
