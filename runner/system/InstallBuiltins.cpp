#include "system/InstallBuiltins.h"

#include <sys/stat.h>

#include "engine/Engine.h"
#include "archive/ScriptArchive.h"
#include "system/TargetName.h"

namespace kestro {

namespace {

bool PathExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// FileInstall(source, destination [, flag]): the archive entry named
// `source`, written to the destination. No box on failure, only result 0;
// an existing target is replaced only with a non-zero flag.
int FileInstall(Engine& engine, ArgList& args, Variant& result) {
    ScriptArchive archive;
    if (archive.Open(engine.system.ProgramPath()) != kArchiveOk) {
        result.SetInt(0);
        return 0;
    }
    const std::string& source = args.at(0).AsString();
    std::string target = BuildTargetName(source, CopyPattern(args.at(1).AsString()));
    bool overwrite = args.count() > 2 && args.at(2).AsInt() != 0;
    if ((PathExists(target) && !overwrite) || archive.ExtractEntry(source, target) != kArchiveOk)
        result.SetInt(0);
    archive.Close();
    return 0;
}

constexpr BuiltinRegistration kInstallBuiltins[] = {
    {"FileInstall", FileInstall},
};

}  // namespace

std::span<const BuiltinRegistration> InstallBuiltins() { return kInstallBuiltins; }

}  // namespace kestro
