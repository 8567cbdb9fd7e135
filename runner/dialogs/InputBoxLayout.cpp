/*
 * Helpers for the input box that make no system calls. They read an InputBox call's arguments,
 * choose the box's first bounds from the dialog manager's rectangle and the script's overrides,
 * and place its four controls for a given client size.
 */
#include "dialogs/InputBoxLayout.h"

#include <algorithm>

namespace kestro {

bool ReadInputBoxArgs(const ArgList& args, InputBoxData& data) {
    int n = args.count();
    if (n == 5 || n == 7) return false;
    data.title = args.at(0).AsString();
    data.prompt = args.at(1).AsString();
    if (n >= 3) data.text = args.at(2).AsString();
    // Only the first character of the fourth argument is used; an empty string keeps the typed
    // text visible.
    if (n >= 4 && !args.at(3).AsString().empty()) data.passwordChar = args.at(3).AsString()[0];
    if (n >= 6) {
        data.width = args.at(4).AsInt();
        data.height = args.at(5).AsInt();
    }
    if (n >= 8) {
        data.left = args.at(6).AsInt();
        data.top = args.at(7).AsInt();
    }
    return true;
}

InputBoxPlacement PlaceInputBox(int32_t left, int32_t top, int32_t right, int32_t bottom, const InputBoxData& data) {
    InputBoxPlacement place;
    Bounds& b = place.bounds;
    b.x = std::min(left, right);
    b.y = std::min(top, bottom);
    // Min and max accept edges in either order: left 300 and right 100 give x 100 and width 200.
    b.width = std::max(left, right) - b.x;
    b.height = std::max(top, bottom) - b.y;
    if (data.left >= 0) b.x = data.left;
    if (data.top >= 0) b.y = data.top;
    if (data.width > 0) b.width = data.width;
    if (data.height > 0) b.height = data.height;
    // A size given with either coordinate missing asks for centring, even when the other
    // coordinate was given.
    place.centre = (data.left < 0 || data.top < 0) && (data.width > 0 || data.height > 0);
    return place;
}

Bounds CentreOnDesktop(int32_t desktopWidth, int32_t desktopHeight, int32_t width, int32_t height) {
    return {(desktopWidth - width) / 2, (desktopHeight - height) / 2, width, height};
}

InputBoxControls LayOutInputBox(int32_t clientWidth, int32_t clientHeight, Bounds ok, Bounds cancel,
                                int32_t editHeight) {
    const int32_t w = clientWidth;
    InputBoxControls c;
    // The buttons sit under a quarter and three quarters of the width.
    c.ok = {w / 4 + (10 - ok.width) / 2, clientHeight - ok.height - 10, ok.width, ok.height};
    c.cancel = {3 * w / 4 - (cancel.width + 10) / 2, c.ok.y, cancel.width, cancel.height};
    c.edit = {10, c.ok.y - editHeight - 5, w - 20, editHeight};
    c.prompt = {10, 10, w - 20, c.edit.y - 5};
    return c;
}

}  // namespace kestro
