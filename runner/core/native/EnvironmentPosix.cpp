/*
 * Reads an environment variable with getenv: unset gives an empty string, and values are cut to
 * kMaxEnvironmentValue.
 */
#include <cstdlib>

#include "core/Environment.h"

namespace kestro {

std::string ReadEnvironmentVariable(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return {};
    return std::string(value).substr(0, kMaxEnvironmentValue);
}

}  // namespace kestro
