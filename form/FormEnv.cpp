#include "FormEnv.h"

#include <windows.h>

#include <cmath>
#include <cstdlib>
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

std::string TrimValue(const std::string& text) {
    size_t end = text.find_last_not_of(" \t");
    if (end == std::string::npos) return "";
    size_t begin = text.find_first_not_of(" \t\n\v\r");
    if (begin == std::string::npos || begin > end) return "";
    return text.substr(begin, end - begin + 1);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix of text[at...] that is a decimal number:
// sign, digits, fraction, exponent. 0 when there is none.
size_t DecimalPrefix(const std::string& text, size_t at) {
    size_t i = at;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) i++;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) i++, digits++;
    if (i < text.size() && text[i] == '.') {
        i++;
        while (i < text.size() && IsDigit(text[i])) i++, digits++;
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) e++;
        if (e < text.size() && IsDigit(text[e])) {
            while (e < text.size() && IsDigit(text[e])) e++;
            i = e;
        }
    }
    return i - at;
}

}  // namespace

int32_t ParseFormNumber(const std::string& text) {
    size_t at = text.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string::npos) return 0;
    size_t length = DecimalPrefix(text, at);
    if (length == 0) return 0;
    // strtod alone would also read hexadecimal, "inf" and "nan".
    double value = std::strtod(text.substr(at, length).c_str(), nullptr);
    if (!std::isfinite(value)) return 0;
    value = std::trunc(value);
    // Keep the low 32 bits, as a C cast of a 64-bit integer would.
    double wrapped = std::fmod(value, 4294967296.0);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(wrapped)));
}

std::string ObjKey(int n, const char* suffix) {
    return "OBJ" + std::to_string(n) + suffix;
}

std::string ObjKey(int n, const std::string& suffix, int k) {
    return "OBJ" + std::to_string(n) + suffix + std::to_string(k);
}

}  // namespace kestro
