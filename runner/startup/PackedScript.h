// Loading the script packed into the program's own file.
#pragma once

#include <string>

namespace kestro {

class Host;
class ScriptLineStore;

// Fills the store from the archive appended to the file at scriptPath (made
// absolute first). On any failure shows the "Unable to open the script file."
// box and returns false.
bool LoadPackedScript(Host& host, ScriptLineStore& lines, std::string& scriptPath);

}  // namespace kestro
