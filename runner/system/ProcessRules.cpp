/*
 * Turns the arguments of Run and RunWait into a StartRequest and decides whether a process matches
 * a given executable name. MakeStartRequest cuts each text with CutText and keeps kNormalShow
 * unless a third argument is given. IsProcessNamed keeps only the part after the last separator,
 * through ExecutableName, and compares it byte by byte after codepage::ToLower.
 */
#include "system/ProcessRules.h"

#include "core/CodePage.h"

namespace kestro {

namespace {

std::string CutText(std::string_view text) { return std::string(text.substr(0, kMaxStartText)); }

}  // namespace

StartRequest MakeStartRequest(const ArgList& args) {
    StartRequest request;
    request.commandLine = CutText(args.at(0).AsString());
    if (args.count() > 1) request.workingDirectory = CutText(args.at(1).AsString());
    if (args.count() > 2) request.showFlag = args.at(2).AsInt();
    return request;
}

std::string_view ExecutableName(std::string_view path) {
    // Either slash counts as a separator, so "C:\dir/app.exe" gives "app.exe". A path with no
    // separator is its own name, and a trailing separator leaves an empty name.
    size_t cut = path.find_last_of("\\/");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool IsProcessNamed(std::string_view executablePath, std::string_view name) {
    std::string_view own = ExecutableName(executablePath);
    // Texts of different lengths never match, so the byte loop below can index both with the same
    // i.
    if (own.size() != name.size()) return false;
    for (size_t i = 0; i < own.size(); ++i) {
        if (codepage::ToLower(static_cast<unsigned char>(own[i])) !=
            codepage::ToLower(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

}  // namespace kestro
