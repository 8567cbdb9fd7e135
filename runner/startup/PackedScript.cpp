#include "startup/PackedScript.h"

#include "core/ErrorReporter.h"

namespace kestro {

// FIXME: no archive reader yet; every packed script fails to load.
bool LoadPackedScript(Host& host, ScriptLineStore& lines, std::string& scriptPath) {
    (void)lines;
    (void)scriptPath;
    ShowFatalMessage(host, Msg::Title, Msg::OpenScript);
    return false;
}

}  // namespace kestro
