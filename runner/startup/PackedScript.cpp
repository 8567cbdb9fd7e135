/*
 * Reads the script entry from the archive in the program's own file and adds its bytes to the line
 * store as text. A failed open or read shows an error box instead.
 */
#include "startup/PackedScript.h"

#include <vector>

#include "archive/ArchiveFormat.h"
#include "archive/ScriptArchive.h"
#include "core/Messages.h"
#include "core/ScriptLineStore.h"
#include "engine/Host.h"

namespace kestro {

bool LoadPackedScript(Host& host, ScriptLineStore& lines, std::string& scriptPath) {
    ScriptArchive archive;
    std::vector<uint8_t> script;
    bool loaded = archive.Open(scriptPath) == kArchiveOk &&
                  archive.ReadEntry(archive::kScriptEntryName, script) == kArchiveOk;
    // The archive is closed before the result is checked, so it is released on failure as well as
    // on success.
    archive.Close();
    if (!loaded) {
        host.ShowErrorBox(host.LoadMessage(static_cast<int>(Msg::Title)),
                          host.LoadMessage(static_cast<int>(Msg::OpenScript)));
        return false;
    }
    AddScriptText(lines, std::string_view(reinterpret_cast<const char*>(script.data()), script.size()));
    return true;
}

}  // namespace kestro
