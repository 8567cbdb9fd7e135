// Control identifiers: a window class name followed by an instance number,
// such as "Edit2" or "Button12", counted over a window's descendants in the
// order the system enumerates them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

// Walks the descendants of a window, in enumeration order, looking for the
// one an identifier names. Every descendant whose class name is a prefix of
// the identifier advances the count, whatever the rest of the identifier
// says: with "ComboBoxEx321", controls of class ComboBox that come earlier
// are counted too. Comparisons are case-sensitive.
class ControlInstanceCounter {
public:
    explicit ControlInstanceCounter(std::string_view identifier) : identifier_(identifier) {}

    // Takes the class name of the next descendant; true when it is the
    // control the identifier names. A class name that could not be read
    // (empty) is never counted.
    bool Next(std::string_view className);
    uint32_t Count() const { return count_; }

private:
    std::string_view identifier_;
    uint32_t count_ = 0;
};

// The identifier of a control: its class name and its 1-based instance
// number among the descendants of exactly that class.
std::string ControlIdentifierOf(std::string_view className, uint32_t instance);

// Status-bar parts are numbered from 1 up to the count the bar reports.
inline bool IsStatusbarPart(int32_t part, int32_t partCount) { return part >= 1 && part <= partCount; }

// The text a control wrote into a buffer of `size` bytes: up to its NUL, and
// never the buffer's last byte, which is kept for the terminator.
std::string_view TextInBuffer(const char* buffer, size_t size);

}  // namespace kestro
