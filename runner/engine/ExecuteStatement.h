// One compiled line executed as a statement.
#pragma once

#include <cstdint>

#include "engine/Statement.h"

namespace kestro {

class Engine;

// Executes `statement`. `nextLine` is the line the loop runs next
// (already one past the current one); block statements move it. Returns 1
// when the statement failed.
int ExecuteStatement(Engine& engine, Statement& statement, int32_t& nextLine);

}  // namespace kestro
