// Loading the script packed into the program's own file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

class Host;
class ScriptLineStore;

// Fills the store from the archive appended to the file at scriptPath (the
// program's own file, already a full path). On any failure shows the
// "Unable to open the script file." box and returns false.
bool LoadPackedScript(Host& host, ScriptLineStore& lines, std::string& scriptPath);

}  // namespace kestro
