// What can be known about a script without running it: the errors its run
// would stop on whatever its values, found by the run's own lexer,
// compiler, pre-scan and tables, so that where a run reaches an error the
// check names the same one.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Messages.h"

namespace kestro {

class ScriptLineStore;

struct Finding {
    int32_t line = 0;     // 1-based index in the line store
    int32_t column = -1;  // -1: the line as a whole
    Msg message = Msg::ParseLine;
};

// The findings in line order: every line that does not lex, the first
// error of the block structure and of the function table, and per line
// the first statement, expression, call or macro that cannot work (the
// first error a run reaching the line would meet; errors that depend on
// values, such as an undeclared variable or a subscript out of range, are
// left to the run). `lines` must be frozen.
std::vector<Finding> CheckScript(ScriptLineStore& lines);

}  // namespace kestro
