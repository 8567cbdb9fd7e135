// The findings of the check before a run as ks3pack --check writes them,
// one line each in the form editors read: FILE(LINE,COL): error NUM: message.
#pragma once

#include <string>
#include <string_view>

#include "core/ScriptLineStore.h"
#include "engine/ScriptCheck.h"

namespace kestro::pack {

// Lines and columns are those of the file, from 1; an error of the line as
// a whole has no column: FILE(LINE): error NUM: message. The message is on
// one line. No line feed at the end.
std::string FindingLine(std::string_view path, const ScriptLineStore& lines, const Finding& finding);

}  // namespace kestro::pack
