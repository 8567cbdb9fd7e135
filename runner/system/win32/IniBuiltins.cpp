#include "system/win32/IniBuiltins.h"

#include <windows.h>

#include <string>

#include "engine/Engine.h"
#include "system/win32/FileSearch.h"

namespace kestro {

namespace {

// The system's profile calls look for a bare file name in the Windows
// directory; made absolute, it names the file in the current directory.
bool AbsoluteIniPath(const Variant& argument, std::string& path) { return FullPathOf(argument.AsString(), path); }

// An INI value read has at most this many characters.
constexpr DWORD kMaxIniValue = 65534;

// The system trims trailing blanks off a default it hands back. A value
// read from a file never holds a line feed, so a line feed as the default
// tells a missing key apart, and the script's own default comes back as it
// was given.
constexpr char kMissing[] = "\n";

int IniRead(Engine& engine, ArgList& args, Variant& result) {
    result = args.at(3);
    result.ConvertToString();
    std::string path;
    if (!AbsoluteIniPath(args.at(0), path)) return 0;
    std::string value(kMaxIniValue + 1, '\0');
    DWORD length = GetPrivateProfileStringA(args.at(1).AsString().c_str(), args.at(2).AsString().c_str(), kMissing,
                                            value.data(), kMaxIniValue + 1, path.c_str());
    value.resize(length);
    if (value != kMissing) result.SetString(std::move(value));
    return 0;
}

// Makes the system write its cached copy of the file to disk.
void FlushIniFile(const std::string& path) { WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str()); }

// The value null removes the key.
int WriteIniKey(const ArgList& args, const char* value, Variant& result) {
    std::string path;
    if (!AbsoluteIniPath(args.at(0), path) ||
        !WritePrivateProfileStringA(args.at(1).AsString().c_str(), args.at(2).AsString().c_str(), value,
                                    path.c_str())) {
        result.SetInt(0);
        return 0;
    }
    FlushIniFile(path);
    return 0;
}

int IniWrite(Engine& engine, ArgList& args, Variant& result) {
    return WriteIniKey(args, args.at(3).AsString().c_str(), result);
}

int IniDelete(Engine& engine, ArgList& args, Variant& result) { return WriteIniKey(args, nullptr, result); }

constexpr BuiltinRegistration kIniBuiltins[] = {
    {"IniRead", IniRead},
    {"IniWrite", IniWrite},
    {"IniDelete", IniDelete},
};

}  // namespace

std::span<const BuiltinRegistration> IniBuiltins() { return kIniBuiltins; }

}  // namespace kestro
