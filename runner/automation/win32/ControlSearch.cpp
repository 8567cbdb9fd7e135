#include "automation/win32/ControlSearch.h"

#include "automation/ControlIdentifier.h"

namespace kestro {

namespace {

// Class names are at most 256 characters.
constexpr int kClassNameLimit = 257;

std::string_view ClassNameOf(HWND window, char (&buffer)[kClassNameLimit]) {
    int length = GetClassNameA(window, buffer, kClassNameLimit);
    return {buffer, length > 0 ? static_cast<size_t>(length) : 0};
}

struct FindState {
    ControlSearch* search;
    ControlInstanceCounter counter;
};

BOOL CALLBACK FindChild(HWND child, LPARAM param) {
    auto& state = *reinterpret_cast<FindState*>(param);
    char name[kClassNameLimit];
    bool found = state.counter.Next(ClassNameOf(child, name));
    state.search->instanceCount = state.counter.Count();
    if (!found) return TRUE;
    state.search->foundControl = child;
    state.search->controlFound = true;
    return FALSE;
}

struct IdentifyState {
    ControlSearch* search;
    HWND control;
    std::string_view className;
};

BOOL CALLBACK CountSameClass(HWND child, LPARAM param) {
    auto& state = *reinterpret_cast<IdentifyState*>(param);
    char name[kClassNameLimit];
    if (ClassNameOf(child, name) != state.className) return TRUE;
    ++state.search->instanceCount;
    if (child != state.control) return TRUE;
    state.search->controlFound = true;
    return FALSE;
}

}  // namespace

bool ControlSearch::FindControl(HWND parent, std::string_view identifier) {
    controlId.assign(identifier);
    instanceCount = 0;
    controlFound = false;
    foundControl = nullptr;
    // A null parent would make the enumeration list the top-level windows.
    if (parent == nullptr) return false;
    FindState state{this, ControlInstanceCounter(controlId)};
    EnumChildWindows(parent, FindChild, reinterpret_cast<LPARAM>(&state));
    return controlFound;
}

bool ControlSearch::IdentifyControl(HWND parent, HWND control) {
    char name[kClassNameLimit];
    std::string className(ClassNameOf(control, name));
    instanceCount = 0;
    controlFound = false;
    foundControl = control;
    if (parent == nullptr || control == nullptr || className.empty()) return false;
    IdentifyState state{this, control, className};
    EnumChildWindows(parent, CountSameClass, reinterpret_cast<LPARAM>(&state));
    if (controlFound) controlId = ControlIdentifierOf(className, instanceCount);
    return controlFound;
}

}  // namespace kestro
