/*
 * Reads the form's description from environment variables: ReadEnv copies a value through a buffer
 * of the given size, the trimmed, number and presence readers build on it, and ObjKey builds the
 * OBJn keys they look up.
 */
#include "FormEnv.h"

#include <windows.h>

#include <vector>

namespace kestro {

bool ReadEnv(const std::string& name, std::string& value, unsigned bufferSize) {
    std::vector<char> buffer(bufferSize);
    DWORD length = GetEnvironmentVariableA(name.c_str(), buffer.data(), bufferSize);
    // A value that does not fit makes the call return the size it needs.
    if (length == 0 || length >= bufferSize) return false;
    value.assign(buffer.data(), length);
    return true;
}

bool EnvPresent(const std::string& name) {
    // A one-byte buffer is enough: a non-empty value cannot fit, so the call returns its needed
    // size, which is nonzero, while a missing or empty one returns 0.
    char probe[1];
    return GetEnvironmentVariableA(name.c_str(), probe, sizeof probe) != 0;
}

bool ReadEnvTrimmed(const std::string& name, std::string& value) {
    if (!ReadEnv(name, value)) return false;
    value = TrimValue(value);
    return true;
}

int32_t ReadEnvNumber(const std::string& name, int32_t fallback, unsigned bufferSize) {
    std::string text;
    if (!ReadEnv(name, text, bufferSize)) return fallback;
    return ParseFormNumber(text);
}

std::string ObjKey(int n, const char* suffix) {
    // n is written in decimal with no padding, so control 12 reads "OBJ12" followed by the suffix.
    return "OBJ" + std::to_string(n) + suffix;
}

std::string ObjKey(int n, const std::string& suffix, int k) {
    return "OBJ" + std::to_string(n) + suffix + std::to_string(k);
}

}  // namespace kestro
