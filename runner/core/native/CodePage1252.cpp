// Code page 1252, as the native build's stand-in for the system's code page.
#include "core/CodePage.h"

namespace kestro::codepage {

namespace {

// Upper-case letters above 127 and their lower-case partners.
bool IsUpperHigh(unsigned char c) {
    // The upper-case bytes above 127 that ToLower maps: three single bytes below 0x90, then 0x9F,
    // then 0xC0 to 0xDE without 0xD7.
    return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9F || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

// Includes lower-case bytes with no upper partner here, such as 0x83, 0xAA, 0xB5, 0xBA and 0xDF;
// ToUpper returns those unchanged.
bool IsLowerHigh(unsigned char c) {
    return c == 0x83 || c == 0x9A || c == 0x9C || c == 0x9E || c == 0xAA || c == 0xB5 || c == 0xBA ||
           (c >= 0xDF && c != 0xF7);
}

}  // namespace

bool IsUpper(unsigned char c) { return (c >= 'A' && c <= 'Z') || IsUpperHigh(c); }
bool IsLower(unsigned char c) { return (c >= 'a' && c <= 'z') || IsLowerHigh(c); }
bool IsAlpha(unsigned char c) { return IsUpper(c) || IsLower(c); }
bool IsAlphaNumeric(unsigned char c) { return IsAlpha(c) || (c >= '0' && c <= '9'); }

unsigned char ToLower(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
    if (c == 0x9F) return 0xFF;
    // Of 0x8A to 0x8E only 0x8A, 0x8C and 0x8E pass IsUpperHigh, and they map to 0x9A, 0x9C and
    // 0x9E.
    if (c >= 0x8A && c <= 0x8E && IsUpperHigh(c)) return static_cast<unsigned char>(c + 0x10);
    if (c >= 0xC0 && IsUpperHigh(c)) return static_cast<unsigned char>(c + 0x20);
    return c;
}

unsigned char ToUpper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
    if (c == 0xFF) return 0x9F;
    if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 0x10);
    // Covers 0xE0 to 0xFE without 0xF7, e.g. 0xE0 becomes 0xC0; 0xFF was already paired with 0x9F
    // above.
    if (c >= 0xE0 && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
    return c;
}

}  // namespace kestro::codepage
