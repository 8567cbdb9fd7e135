// The keyword statements of blocks: If, Select and the loops. Each takes the
// line's statement and the loop's next line.
#pragma once

#include <cstdint>

#include "core/Token.h"
#include "engine/Statement.h"

namespace kestro {

class Engine;

int ExecuteIf(Engine& engine, Statement& statement, int32_t& nextLine);
// Else or ElseIf reached at the end of a taken branch.
int ExecuteElse(Engine& engine, Statement& statement, int32_t& nextLine);
int ExecuteEndIf(Engine& engine, Statement& statement, int32_t& nextLine);
int ExecuteSelect(Engine& engine, Statement& statement, int32_t& nextLine);
// Case reached at the end of the matched case's lines.
int ExecuteCase(Engine& engine, Statement& statement, int32_t& nextLine);
int ExecuteEndSelect(Engine& engine, Statement& statement, int32_t& nextLine);

int ExecuteWhile(Engine& engine, Statement& statement, int32_t& nextLine);
// Wend and Next.
int ExecuteLoopEnd(Engine& engine, Statement& statement, int32_t& nextLine);
int ExecuteDo(Engine& engine, Statement& statement, int32_t& nextLine);
int ExecuteUntil(Engine& engine, Statement& statement, int32_t& nextLine);
int ExecuteFor(Engine& engine, Statement& statement, int32_t& nextLine);
int ExecuteExitLoop(Engine& engine, Statement& statement, int32_t& nextLine);
int ExecuteContinueLoop(Engine& engine, Statement& statement, int32_t& nextLine);

// True when the last token before the end of the line is Then: an If line
// of the block form.
bool EndsWithThen(const TokenList& tokens);

}  // namespace kestro
