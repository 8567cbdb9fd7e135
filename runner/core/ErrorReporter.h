// Script errors are fatal: shown once in a box that quotes the failing line,
// then the run ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Messages.h"

namespace kestro {

class EvalContext;
class ScriptLineStore;

// The box text for the current line; column -1 leaves out the marker line.
std::string BuildErrorText(const ScriptLineStore& lines, int32_t lineIndex,
                           std::string_view message, int32_t column);
std::string BuildErrorTextWithExtra(const ScriptLineStore& lines, int32_t lineIndex,
                                    std::string_view message, std::string_view extra);

// Both return 1, the value a failing reader passes upward.
int ReportError(EvalContext& context, Msg message, int32_t column);
int ReportErrorWithText(EvalContext& context, Msg message, std::string_view extraText);

}  // namespace kestro
