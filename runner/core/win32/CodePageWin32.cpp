// The system's ANSI code page through user32.
#include <windows.h>

#include "core/CodePage.h"

namespace kestro::codepage {

unsigned char ToLower(unsigned char c) {
    // A character value in the low word is converted in place of a pointer.
    return static_cast<unsigned char>(reinterpret_cast<ULONG_PTR>(CharLowerA(reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(c)))));
}

unsigned char ToUpper(unsigned char c) {
    return static_cast<unsigned char>(reinterpret_cast<ULONG_PTR>(CharUpperA(reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(c)))));
}

bool IsAlpha(unsigned char c) { return IsCharAlphaA(static_cast<CHAR>(c)) != 0; }
bool IsAlphaNumeric(unsigned char c) { return IsCharAlphaNumericA(static_cast<CHAR>(c)) != 0; }
bool IsUpper(unsigned char c) { return IsCharUpperA(static_cast<CHAR>(c)) != 0; }
bool IsLower(unsigned char c) { return IsCharLowerA(static_cast<CHAR>(c)) != 0; }

}  // namespace kestro::codepage
