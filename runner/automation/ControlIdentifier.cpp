/*
 * Counts a window's descendants toward an identifier made of a class name and a decimal instance
 * number, builds such identifiers, and reads a control's text out of a fixed-size buffer.
 */
#include "automation/ControlIdentifier.h"

#include <cstring>

namespace kestro {

namespace {

// Whether `digits` is exactly `n` in decimal, without leading zeros.
bool IsDecimalOf(std::string_view digits, uint32_t n) {
    char text[16];
    size_t length = 0;
    // The digits come out least significant first and are compared in reverse; a uint32_t has at
    // most ten, so sixteen chars suffice.
    do {
        text[length++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    if (digits.size() != length) return false;
    for (size_t i = 0; i < length; ++i) {
        if (digits[i] != text[length - 1 - i]) return false;
    }
    return true;
}

}  // namespace

bool ControlInstanceCounter::Next(std::string_view className) {
    if (className.empty() || !identifier_.starts_with(className)) return false;
    ++count_;
    // The rest must spell the new count exactly, so "Edit02" never matches the second Edit.
    return IsDecimalOf(identifier_.substr(className.size()), count_);
}

std::string ControlIdentifierOf(std::string_view className, uint32_t instance) {
    std::string identifier(className);
    identifier += std::to_string(instance);
    return identifier;
}

std::string_view TextInBuffer(const char* buffer, size_t size) {
    if (size == 0) return {};
    // Only size-1 bytes are searched, so a buffer with no NUL still yields text one byte short of
    // its end.
    const void* nul = std::memchr(buffer, '\0', size - 1);
    size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - buffer) : size - 1;
    return {buffer, length};
}

}  // namespace kestro
