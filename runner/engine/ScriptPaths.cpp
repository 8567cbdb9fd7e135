/*
 * Splits the script's absolute path at its last backslash into its file name and its directory.
 */
#include "engine/ScriptPaths.h"

#include "engine/Engine.h"

namespace kestro {

void SetScriptPaths(Engine& engine, std::string_view programPath) {
    engine.scriptFullPath = engine.system.FullPathOf(programPath);
    const std::string& full = engine.scriptFullPath;
    size_t slash = full.rfind('\\');
    // With no backslash the whole path is the name and the directory is empty.
    if (slash == std::string::npos) {
        engine.scriptName = full;
        engine.scriptDir.clear();
        return;
    }
    engine.scriptName = full.substr(slash + 1);
    engine.scriptDir = full.substr(0, slash);
}

}  // namespace kestro
