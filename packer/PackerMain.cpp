// ks3pack: packs a script, and the files it installs, into a copy of
// Kestro3Run.exe; checks scripts without running them; or lists what a
// packed program carries.
#include <cinttypes>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "CheckReport.h"
#include "PackJob.h"
#include "SourceFiles.h"
#include "archive/ScriptArchive.h"
#include "core/ScriptLineStore.h"
#include "engine/ScriptCheck.h"

namespace {

using namespace kestro;
using namespace kestro::pack;

constexpr const char* kUsage =
    "usage: ks3pack SCRIPT [-o OUT.exe] [--stub STUB.exe] [--store] [--no-check]\n"
    "       ks3pack --check SCRIPT...\n"
    "       ks3pack --list PACKED.exe\n"
    "       ks3pack --help | --version\n";

constexpr const char* kHelp =
    "\n"
    "Packs SCRIPT, and every file its FileInstall lines name, into a copy of\n"
    "Kestro3Run.exe: one program that runs the script. The script is checked\n"
    "first, as --check does, and not packed when the check finds an error.\n"
    "\n"
    "  -o OUT.exe       the program to write (default: SCRIPT's name with .exe)\n"
    "  --stub STUB.exe  the interpreter to copy (default: Kestro3Run.exe beside ks3pack)\n"
    "  --store          store the script and files without compressing them\n"
    "  --no-check       pack even when the check finds errors\n"
    "  --check          report what can be known without running, one line a finding:\n"
    "                   FILE(LINE,COL): error NUM: message; exit code 1 when any\n"
    "  --list           list the script and files a packed program carries\n"
    "\n"
    "Exit codes: 0 done, 1 failed (or findings), 2 a command line it cannot take.\n";

struct Options {
    std::string script, output, stub;
    std::vector<std::string> checked;  // --check: every script named
    bool store = false;
    bool list = false;
    bool check = false;
    bool noCheck = false;
};

// Returns 1, the failure exit code, so callers can return its result.
int Fail(const std::string& message) {
    std::fprintf(stderr, "ks3pack: %s\n", message.c_str());
    return 1;
}

// A value option given as the last argument, an unknown option or a stray positional makes this
// false, which main turns into exit code 2.
bool ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "-o" && hasValue) {
            options.output = argv[++i];
        } else if (arg == "--stub" && hasValue) {
            options.stub = argv[++i];
        } else if (arg == "--store") {
            options.store = true;
        } else if (arg == "--list") {
            options.list = true;
        } else if (arg == "--check") {
            options.check = true;
        } else if (arg == "--no-check") {
            options.noCheck = true;
        } else if (!arg.empty() && arg[0] != '-' && (options.check || options.script.empty())) {
            options.checked.emplace_back(arg);
            if (options.script.empty()) options.script = std::string(arg);
        } else {
            return false;
        }
    }
    // A command line with only options names no script and is refused.
    return !options.script.empty();
}

// The findings of the check before a run, one line each (CheckReport.h).
// The number of findings, or -1 when the script cannot be read.
int CheckFile(const std::string& path) {
    std::vector<uint8_t> content;
    std::string error;
    if (!ReadWholeFile(path, content, error)) {
        Fail(path + ": " + error);
        return -1;
    }
    ScriptLineStore lines;
    AddScriptText(lines, std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
    // The store is frozen once all text is in, before the check reads it.
    lines.Freeze();
    std::vector<Finding> findings = CheckScript(lines);
    // Findings go to standard output and read errors to standard error, so the report can be
    // captured alone.
    for (const Finding& finding : findings) std::printf("%s\n", FindingLine(path, lines, finding).c_str());
    return static_cast<int>(findings.size());
}

int Check(const Options& options) {
    bool clean = true;
    // Every script is checked even after one fails, and an unreadable one counts as not clean.
    for (const std::string& path : options.checked)
        if (CheckFile(path) != 0) clean = false;
    return clean ? 0 : 1;
}

// Unless --no-check is given, a script with any finding is not packed and the exit code is 1.
int Pack(const Options& options) {
    if (!options.noCheck) {
        int findings = CheckFile(options.script);
        // CheckFile has already printed why the script could not be read.
        if (findings < 0) return 1;
        if (findings > 0)
            return Fail(options.script + ": not packed: the check found " + std::to_string(findings) +
                        (findings == 1 ? " error" : " errors") + " (--no-check packs it anyway)");
    }
    // The fields follow PackRequest's order: script, output, stub, store; an empty output or stub
    // gets its default in PackScript.
    PackRequest request{options.script, options.output, options.stub, options.store};
    std::string error, warnings;
    bool packed = PackScript(request, error, warnings);
    // Warnings are printed one per line even when packing failed; each ends in a line feed, so the
    // loop reaches them all.
    for (size_t start = 0, end; (end = warnings.find('\n', start)) != std::string::npos; start = end + 1)
        std::fprintf(stderr, "ks3pack: %s\n", warnings.substr(start, end - start).c_str());
    return packed ? 0 : Fail(error);
}

// Windows file time as UTC "YYYY-MM-DD hh:mm:ss".
std::string FormatFileTime(uint64_t time) {
    // Dividing by ten million turns the 100-nanosecond ticks into seconds.
    int64_t seconds = static_cast<int64_t>(time / 10000000u) - 11644473600;
    // Floor division keeps second in 0..86399 for negative seconds: seconds -1 gives days -1 and
    // second 86399.
    int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    int64_t second = seconds - days * 86400;
    // Civil date from a day count (days since 1970-01-01).
    int64_t z = days + 719468, era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097, yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    // mp counts months from March, so January and February belong to the next year and add one to
    // it.
    int64_t day = doy - (153 * mp + 2) / 5 + 1, month = mp < 10 ? mp + 3 : mp - 9, year = yoe + era * 400 + (month <= 2);
    char text[128];
    std::snprintf(text, sizeof text, "%04" PRId64 "-%02" PRId64 "-%02" PRId64 " %02" PRId64 ":%02" PRId64 ":%02" PRId64,
                  year, month, day, second / 3600, second / 60 % 60, second % 60);
    return text;
}

// Prints a header and one row per entry: method, stored and decoded sizes, both times and the
// name.
int List(const Options& options) {
    ScriptArchive archive;
    // Fails with the archive's numeric code when it cannot be opened or listed.
    int code = archive.Open(options.script);
    std::vector<ArchiveEntryInfo> entries;
    if (code == kArchiveOk) code = archive.ListEntries(entries);
    if (code != kArchiveOk) return Fail(options.script + ": not a valid packed script (code " + std::to_string(code) + ")");
    // The header widths match the row format below, with 19 columns for each timestamp.
    std::printf("%-10s %10s %10s  %-19s  %-19s  %s\n", "method", "stored", "size", "created (UTC)", "written (UTC)", "name");
    for (const ArchiveEntryInfo& entry : entries) {
        // Each entry is decoded in full, so a listed file is one that installs.
        std::vector<uint8_t> content;
        if (archive.ReadEntry(entry.name, content) != kArchiveOk)
            return Fail(options.script + ": entry '" + entry.name + "' is damaged");
        std::printf("%-10s %10" PRIu32 " %10" PRIu32 "  %s  %s  %s\n", entry.compressed ? "compressed" : "stored",
                    entry.storedSize, entry.contentSize, FormatFileTime(entry.creationTime).c_str(),
                    FormatFileTime(entry.lastWriteTime).c_str(), entry.name.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Alone on the line they answer and do nothing else.
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::printf("%s%s", kUsage, kHelp);
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::printf("ks3pack %s\n", KESTRO_VERSION);
        return 0;
    }
    // --help or --version among other arguments is an unknown option and gets the usage with exit
    // code 2.
    Options options;
    // --list and --check exclude each other, -o, --store and --no-check apply only to packing, and
    // only --check takes several scripts; anything else is a usage error.
    if (!ParseArguments(argc, argv, options) || (options.list && options.check) ||
        ((options.list || options.check) && (!options.output.empty() || options.store || options.noCheck)) ||
        (!options.check && options.checked.size() > 1)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // With the modes exclusive, exactly one of check, list or pack runs.
    if (options.check) return Check(options);
    return options.list ? List(options) : Pack(options);
}
