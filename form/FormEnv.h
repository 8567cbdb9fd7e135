// Reading the form's description from the process environment.
#pragma once

#include "FormText.h"

#include <cstdint>
#include <string>

namespace kestro {

// The system's limit for one environment variable, terminator included.
constexpr unsigned kEnvBufferSize = 32767;

// Reads NAME with a buffer of bufferSize bytes. Returns false when the
// variable is missing, empty (the system reports both alike) or longer than
// the buffer holds.
bool ReadEnv(const std::string& name, std::string& value, unsigned bufferSize = kEnvBufferSize);

// Present = set and not empty.
bool EnvPresent(const std::string& name);

// The value of NAME with TrimValue applied; false when missing.
bool ReadEnvTrimmed(const std::string& name, std::string& value);

// The number in NAME, or fallback when the key is missing. A present value
// that does not start a number reads as 0.
int32_t ReadEnvNumber(const std::string& name, int32_t fallback, unsigned bufferSize = kEnvBufferSize);

// "OBJ" n suffix, for example ObjKey(3, ".text") = "OBJ3.text".
std::string ObjKey(int n, const char* suffix);

// "OBJ" n suffix k, for example ObjKey(3, ".settext", 1) = "OBJ3.settext1".
std::string ObjKey(int n, const std::string& suffix, int k);

}  // namespace kestro
