// Why no control of a window answered to an identifier: the controls that
// came nearest, each with the reason it missed, as one line of the trace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "automation/WindowTrace.h"

namespace kestro {

// An identifier read as a class name and an instance number, guided by the
// class names the window's controls have ("SysTabControl321" is class
// SysTabControl32, instance 1). Either part may be empty.
struct IdentifierParts {
    std::string className;
    std::string digits;
};

IdentifierParts SplitIdentifier(std::string_view identifier, std::span<const ChildInfo> controls);

// The identifier that finds the control at `index` among `controls` (the
// descendants in enumeration order); "" when no identifier reaches it.
std::string IdentifierThatFinds(std::span<const ChildInfo> controls, size_t index);

enum class ControlVerdict {
    MatchesNow,
    Case,               // the identifier that finds it, but for case
    NoNumber,           // the class alone: the first of the class
    ZeroInstance,       // instance 0: the first of the class
    LeadingZeros,       // the number written with leading zeros
    CountedWithOthers,  // the n-th of its class, but controls of a prefix class count too
    ItsText,            // the identifier is the control's text
    ItsId,              // the identifier is the control's numeric id
    TooFew,             // fewer controls of the class: the last of them
    ClassAlike,         // a class much like the one asked for
};

struct NearControl {
    size_t index = 0;
    ControlVerdict verdict = ControlVerdict::MatchesNow;
};

// At most `limit` controls, the nearest first; ties keep the enumeration
// order.
std::vector<NearControl> NearestControls(std::string_view identifier, std::span<const ChildInfo> controls,
                                         size_t limit);

// The window a control was looked for in.
struct TracedWindow {
    std::string_view title;
    std::string_view className;
    // False when its thread did not answer: its controls' texts were not read.
    bool answers = true;
};

// The line for a control search that found nothing in `window` (without the
// prefix and the line number).
std::string ControlMissText(std::string_view identifier, const TracedWindow& window,
                            std::span<const ChildInfo> controls);

}  // namespace kestro
