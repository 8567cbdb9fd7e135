/*
 * Builds a packed program: reads the script and the stub image, collects one entry per distinct
 * FileInstall literal, puts the script entry first and appends the archive to the image. The
 * output file is written only after every read and the archive have succeeded.
 */
#include "PackJob.h"

#include <set>
#include <string_view>
#include <vector>

#include "ArchiveWriter.h"
#include "FileInstallScan.h"
#include "SourceFiles.h"
#include "archive/ArchiveFormat.h"

namespace kestro::pack {

namespace {

// Every distinct FileInstall literal becomes an entry; a file that cannot be
// read stops the packing with the script line that names it.
bool AddInstalledFiles(const PackRequest& request, std::string_view script, std::vector<PackEntry>& entries,
                       std::string& error, std::string& warnings) {
    std::set<std::string> seen;
    for (const FileInstallUse& use : FindFileInstalls(script)) {
        std::string where = request.script + ":" + std::to_string(use.line) + ": ";
        if (!use.literal) {
            warnings += where + "warning: FileInstall source is not a string literal; nothing packed for it\n";
            continue;
        }
        // Duplicates are matched by exact literal text, so names that differ only in case are
        // packed twice.
        if (!seen.insert(use.name).second) continue;
        PackEntry entry;
        entry.name = use.name;
        std::string path = ResolveBeside(request.script, use.name), reason;
        if (!ReadWholeFile(path, entry.content, reason) || !ReadFileTimes(path, entry.creationTime, entry.lastWriteTime)) {
            // An empty reason is taken to mean the read worked and only the file times failed.
            error = where + "FileInstall: cannot read '" + path + "': " + (reason.empty() ? "no file times" : reason);
            return false;
        }
        entry.sourcePath = FullPath(path);
        entries.push_back(std::move(entry));
    }
    return true;
}

}  // namespace

std::string DefaultOutput(const std::string& script) {
    size_t slash = script.find_last_of("/\\");
    size_t dot = script.rfind('.');
    // A dot counts only after the last separator: job.txt gives job.exe, while dir.v2/job gives
    // dir.v2/job.exe.
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? script.substr(0, dot) : script) + ".exe";
}

bool PackScript(PackRequest request, std::string& error, std::string& warnings) {
    // The request is taken by value, so defaults are filled in on the copy.
    if (request.output.empty()) request.output = DefaultOutput(request.script);
    if (request.stub.empty()) request.stub = OwnFolder() + "Kestro3Run.exe";
    PackEntry script;
    script.name = std::string(archive::kScriptEntryName);
    std::string reason;
    if (!ReadWholeFile(request.script, script.content, reason)) {
        error = "cannot read script '" + request.script + "': " + reason;
        return false;
    }
    // Missing times are not an error for the script; they stay zero.
    ReadFileTimes(request.script, script.creationTime, script.lastWriteTime);
    script.sourcePath = FullPath(request.script);
    std::vector<uint8_t> image;
    if (!ReadWholeFile(request.stub, image, reason)) {
        error = "cannot read stub '" + request.stub + "': " + reason;
        return false;
    }
    std::vector<PackEntry> entries;
    std::string_view text(reinterpret_cast<const char*>(script.content.data()), script.content.size());
    if (!AddInstalledFiles(request, text, entries, error, warnings)) return false;
    // Inserted after the scan, because the scan reads the script's content before it is moved.
    entries.insert(entries.begin(), std::move(script));
    if (!AppendArchive(image, entries, "", request.store, error)) return false;
    if (!WriteWholeFile(request.output, image, reason)) {
        error = "cannot write '" + request.output + "': " + reason;
        return false;
    }
    return true;
}

}  // namespace kestro::pack
