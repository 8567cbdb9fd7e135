// Finding a control inside a top-level window by its identifier.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace kestro {

class ControlSearch {
public:
    // Looks through the descendants of `parent` for the control that
    // `identifier` names ("Edit2"); sets controlFound and foundControl.
    bool FindControl(HWND parent, std::string_view identifier);
    // The identifier of `control` among the descendants of `parent`, counting
    // only descendants of exactly its class; false when it is none of them.
    bool IdentifyControl(HWND parent, HWND control);

    // The identifier looked for, or the one IdentifyControl made.
    std::string controlId;
    uint32_t instanceCount = 0;
    bool controlFound = false;
    HWND foundControl = nullptr;
};

}  // namespace kestro
