// The texts of the file dialogs: the filter list built from a script's
// filter text, and the chosen files handed back.
#pragma once

#include <string>
#include <string_view>

namespace kestro {

// The filter text is cut at this many characters before it is read.
inline constexpr size_t kMaxFilterText = 260;

// "Text files (*.txt;*.log)" gives one entry: the whole text as its
// description and the text between the first "(" and the first ")" as its
// pattern, each ended by a zero, the list by a second zero. False when
// there is no "(" with a ")" after it.
bool BuildDialogFilter(std::string_view filterText, std::string& list);

// What the dialog returned in its buffer: one full path, or with several
// files chosen the folder and then each name, each ended by a zero and the
// whole by a second zero. The parts are joined with "|".
std::string JoinChosenFiles(std::string_view buffer);

}  // namespace kestro
