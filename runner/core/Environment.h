// Reading the process environment: the system's call in the Win32 build (so
// values set by the script itself are seen), the C library natively.
#pragma once

#include <string>
#include <string_view>

namespace kestro {

// Environment values are read up to this many characters.
inline constexpr size_t kMaxEnvironmentValue = 4095;

// The value of the variable, cut at kMaxEnvironmentValue; "" when unset.
std::string ReadEnvironmentVariable(std::string_view name);

// Replaces %NAME% references by the variables' values; "%%" is one '%' and
// a reference without a closing '%' runs to the end. The result is cut at
// kMaxEnvironmentValue characters.
std::string ExpandEnvironmentReferences(std::string_view text);

}  // namespace kestro
