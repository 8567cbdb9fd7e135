// The script's own file as the script-path macros show it.
#pragma once

#include <string_view>

namespace kestro {

class Engine;

// Sets the Engine's full path, file name and directory of the script from
// the path of the program that carries it.
void SetScriptPaths(Engine& engine, std::string_view programPath);

}  // namespace kestro
