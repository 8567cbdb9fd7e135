// One tokenized line executed as a statement.
#pragma once

#include <cstdint>

#include "core/Token.h"

namespace kestro {

class Engine;

// Executes the line in `tokens`. `nextLine` is the line the loop runs next
// (already one past the current one); block statements move it. Returns 1
// when the statement failed.
int ExecuteStatement(Engine& engine, const TokenList& tokens, int32_t& nextLine);

}  // namespace kestro
