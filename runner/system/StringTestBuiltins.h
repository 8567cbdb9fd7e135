// Built-ins that test what a text consists of: the StringIs... family.
#pragma once

#include <span>
#include <string_view>

#include "engine/BuiltinCall.h"

namespace kestro {

std::span<const BuiltinRegistration> StringTestBuiltins();

bool IsIntegerText(std::string_view text);  // sign, then one or more digits
bool IsFloatText(std::string_view text);    // sign, digits, '.', digits; one digit at least

}  // namespace kestro
