// The checks made before the first line runs: block structure, then the
// table of user functions. Errors are shown without a marker line.
#pragma once

namespace kestro {

class Engine;

// False after a reported error.
bool CheckBlocks(Engine& engine);
bool ScanFunctions(Engine& engine);

}  // namespace kestro
