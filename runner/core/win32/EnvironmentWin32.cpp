#include <windows.h>

#include "core/Environment.h"

namespace kestro {

std::string ReadEnvironmentVariable(std::string_view name) {
    std::string key(name);
    std::string value(kMaxEnvironmentValue + 1, '\0');
    DWORD length = GetEnvironmentVariableA(key.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (length >= value.size()) {
        // Too long for the buffer: the call copied nothing and told the size
        // it needs, so read it whole and keep the first part.
        value.assign(length, '\0');
        length = GetEnvironmentVariableA(key.c_str(), value.data(), length);
        if (length >= value.size()) return {};
    }
    value.resize(length);
    if (value.size() > kMaxEnvironmentValue) value.resize(kMaxEnvironmentValue);
    return value;
}

}  // namespace kestro
