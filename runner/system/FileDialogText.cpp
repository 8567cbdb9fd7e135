/*
 * Builds the zero-separated filter list that the file dialogs take, and joins the zero-separated
 * buffer they return into one text separated by |.
 */
#include "system/FileDialogText.h"

namespace kestro {

bool BuildDialogFilter(std::string_view filterText, std::string& list) {
    // A ")" that lies beyond the cut is lost, so such a text fails.
    filterText = filterText.substr(0, kMaxFilterText);
    size_t open = filterText.find('(');
    size_t close = filterText.find(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return false;
    list.assign(filterText);
    list += '\0';
    list += filterText.substr(open + 1, close - open - 1);
    list += '\0';
    list += '\0';
    return true;
}

std::string JoinChosenFiles(std::string_view buffer) {
    std::string joined;
    size_t at = 0;
    // Stops at an empty part, which is the double zero, or at the end of the buffer: folder, zero,
    // a.txt, zero, b.txt, zero, zero gives folder|a.txt|b.txt.
    while (at < buffer.size() && buffer[at] != '\0') {
        size_t end = buffer.find('\0', at);
        if (end == std::string_view::npos) end = buffer.size();
        if (!joined.empty()) joined += '|';
        joined += buffer.substr(at, end - at);
        at = end + 1;
    }
    return joined;
}

}  // namespace kestro
