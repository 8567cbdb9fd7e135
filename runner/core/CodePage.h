// Case and character classes of the system's ANSI code page: the system's
// own calls in the Win32 build, a code-page 1252 table natively.
#pragma once

#include <cstdint>
#include <string>

namespace kestro::codepage {

unsigned char ToLower(unsigned char c);
unsigned char ToUpper(unsigned char c);
bool IsAlpha(unsigned char c);
bool IsAlphaNumeric(unsigned char c);
bool IsUpper(unsigned char c);
bool IsLower(unsigned char c);

void LowerInPlace(std::string& text);
void UpperInPlace(std::string& text);

}  // namespace kestro::codepage
