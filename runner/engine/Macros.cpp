/*
 * Answers the @name macros of a script from one fixed table that pairs each name with a reader
 * function. FindMacro turns a name into the table index, and EvaluateMacro calls the reader at
 * that index, which computes the value afresh and writes it into `out`. The values come from the
 * clock, the registry, the network, environment variables or fields of the Engine, or they are
 * constants. MacroNames exposes a copy of the names built at compile time in the same order, so
 * index i means the same macro in both.
 */
#include "engine/Macros.h"

#include <array>
#include <cstdio>
#include <string>

#include "core/Environment.h"
#include "core/ErrorReporter.h"
#include "core/Token.h"
#include "engine/Engine.h"

namespace kestro {

namespace {

using namespace std::string_view_literals;

using MacroReader = void (*)(Engine& engine, Variant& out);

// A name with a capture-free reader, so each lambda in the table converts to the plain function
// pointer.
struct MacroEntry {
    std::string_view name;
    MacroReader read;
};

constexpr const char* kCurrentVersionKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
constexpr const char* kShellFoldersKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The 16-byte buffer holds any int, since snprintf truncates rather than overruns; "%.2d" with 7
// gives "07", while "%d" with 2024 gives "2024".
std::string Format(const char* format, int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, format, static_cast<int>(value));
    return text;
}

// Each time macro reads the clock anew.
template <int32_t LocalTime::*Field>
void TwoDigitTime(Engine& engine, Variant& out) {
    // The template argument picks the LocalTime field, so one body serves every padded field: a
    // minute of 5 reads "05".
    out.SetString(Format("%.2d", engine.system.ReadLocalTime().*Field));
}

// No padding here: a dayOfWeek of 3 reads "3", a year of 2024 reads "2024".
template <int32_t LocalTime::*Field>
void PlainTime(Engine& engine, Variant& out) {
    out.SetString(Format("%d", engine.system.ReadLocalTime().*Field));
}

// Same shell-folders key as UserFolder, read under the machine root instead of the current user's.
std::string MachineFolder(Engine& engine, const char* value) {
    return engine.system.ReadRegistryText(RegistryRoot::LocalMachine, kShellFoldersKey, value);
}

std::string UserFolder(Engine& engine, const char* value) {
    return engine.system.ReadRegistryText(RegistryRoot::CurrentUser, kShellFoldersKey, value);
}

// A common folder that is not set falls back to the user's own.
std::string CommonFolder(Engine& engine, const char* common, const char* own) {
    // An empty machine value means unset: "Common Desktop" missing gives the user's "Desktop"
    // value instead.
    std::string folder = MachineFolder(engine, common);
    return folder.empty() ? UserFolder(engine, own) : folder;
}

// Only one trailing backslash is dropped: "C:\Docs\" gives "C:\Docs", and an empty value stays
// empty.
std::string MyDocuments(Engine& engine) {
    std::string folder = UserFolder(engine, "Personal");
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder;
}

// On NT the language comes straight from the registry, under a value name that depends on isNT5;
// other systems derive it from the locale below.
std::string OsLanguage(Engine& engine) {
    if (engine.osVersion.isNT)
        return engine.system.ReadRegistryText(RegistryRoot::LocalMachine,
                                            "SYSTEM\\CurrentControlSet\\Control\\Nls\\Language",
                                            engine.osVersion.isNT5 ? "InstallLanguage" : "Default");
    // An eight-digit locale such as 00000409: the language is its last four.
    std::string locale = engine.system.ReadRegistryText(
        RegistryRoot::Users, ".DEFAULT\\Control Panel\\Desktop\\ResourceLocale", "");
    // Everything from the fifth character on is kept: "00000409" gives "0409", and four or fewer
    // characters give "".
    return locale.size() > 4 ? locale.substr(4) : std::string();
}

std::string ProgramVersion(Engine& engine) {
    uint32_t ms = 0, ls = 0;
    if (!engine.system.ProgramFileVersion(ms, ls)) return "";
    char text[48];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", static_cast<unsigned>(ms >> 16),
                  static_cast<unsigned>(ms & 0xFFFF), static_cast<unsigned>(ls >> 16),
                  static_cast<unsigned>(ls & 0xFFFF));
    return text;
}

// The n-th address of the local host; "0.0.0.0" when there is none, also
// when the network cannot be asked at all.
template <size_t N>
void IpAddress(Engine& engine, Variant& out) {
    // N counts from 1: IpAddress<2> needs at least two addresses and returns addresses[1].
    std::vector<std::string> addresses = engine.system.LocalAddresses();
    out.SetString(addresses.size() >= N ? addresses[N - 1] : std::string("0.0.0.0"));
}

// The template argument selects which system text QuerySystemText returns.
template <SystemText What>
void System(Engine& engine, Variant& out) {
    out.SetString(engine.system.QuerySystemText(What));
}

// A constant; the engine is not consulted.
template <int32_t Value>
void Number(Engine&, Variant& out) {
    out.SetInt(Value);
}

// The right edge reported by DesktopEdges serves as the width; the bottom edge is discarded.
void DesktopWidth(Engine& engine, Variant& out) {
    int32_t right = 0, bottom = 0;
    engine.system.DesktopEdges(right, bottom);
    out.SetInt(right);
}

// The bottom edge serves as the height; the right edge is discarded.
void DesktopHeight(Engine& engine, Variant& out) {
    int32_t right = 0, bottom = 0;
    engine.system.DesktopEdges(right, bottom);
    out.SetInt(bottom);
}

// Lookup goes in this order; the first equal name wins.
constexpr MacroEntry kMacros[] = {
    {"error", [](Engine& e, Variant& out) { out.SetInt(e.errorCode); }},
    {"SEC", TwoDigitTime<&LocalTime::second>},
    {"MIN", TwoDigitTime<&LocalTime::minute>},
    {"HOUR", TwoDigitTime<&LocalTime::hour>},
    {"MDAY", TwoDigitTime<&LocalTime::dayOfMonth>},
    {"MON", TwoDigitTime<&LocalTime::month>},
    {"YEAR", PlainTime<&LocalTime::year>},
    {"WDAY", PlainTime<&LocalTime::dayOfWeek>},
    {"YDAY", PlainTime<&LocalTime::dayOfYear>},
    {"ProgramFilesDir", [](Engine& e, Variant& out) {
         // Read from the CurrentVersion key itself rather than from the shell folders.
         out.SetString(e.system.ReadRegistryText(RegistryRoot::LocalMachine, kCurrentVersionKey, "ProgramFilesDir"));
     }},
    {"CommonFilesDir", [](Engine& e, Variant& out) {
         out.SetString(e.system.ReadRegistryText(RegistryRoot::LocalMachine, kCurrentVersionKey, "CommonFilesDir"));
     }},
    {"MyDocumentsDir", [](Engine& e, Variant& out) { out.SetString(MyDocuments(e)); }},
    {"AppDataCommonDir", [](Engine& e, Variant& out) { out.SetString(MachineFolder(e, "Common AppData")); }},
    {"DesktopCommonDir", [](Engine& e, Variant& out) { out.SetString(CommonFolder(e, "Common Desktop", "Desktop")); }},
    {"DocumentsCommonDir", [](Engine& e, Variant& out) { out.SetString(MachineFolder(e, "Common Documents")); }},
    {"FavoritesCommonDir", [](Engine& e, Variant& out) {
         // Falls back to the user's "Favorites" when the machine value is empty.
         out.SetString(CommonFolder(e, "Common Favorites", "Favorites"));
     }},
    {"ProgramsCommonDir", [](Engine& e, Variant& out) { out.SetString(CommonFolder(e, "Common Programs", "Programs")); }},
    {"StartMenuCommonDir", [](Engine& e, Variant& out) {
         // Falls back to the user's "Start Menu" when the machine value is empty.
         out.SetString(CommonFolder(e, "Common Start Menu", "Start Menu"));
     }},
    {"StartupCommonDir", [](Engine& e, Variant& out) { out.SetString(CommonFolder(e, "Common Startup", "Startup")); }},
    {"AppDataDir", [](Engine& e, Variant& out) { out.SetString(UserFolder(e, "AppData")); }},
    {"DesktopDir", [](Engine& e, Variant& out) { out.SetString(UserFolder(e, "Desktop")); }},
    {"FavoritesDir", [](Engine& e, Variant& out) { out.SetString(UserFolder(e, "Favorites")); }},
    {"ProgramsDir", [](Engine& e, Variant& out) { out.SetString(UserFolder(e, "Programs")); }},
    {"StartMenuDir", [](Engine& e, Variant& out) { out.SetString(UserFolder(e, "Start Menu")); }},
    {"StartupDir", [](Engine& e, Variant& out) { out.SetString(UserFolder(e, "Startup")); }},
    {"Computername", System<SystemText::ComputerName>},
    {"WindowsDir", System<SystemText::WindowsDirectory>},
    {"SystemDir", System<SystemText::SystemDirectory>},
    {"SW_HIDE", Number<0>},
    {"SW_MINIMIZE", Number<6>},
    {"SW_MAXIMIZE", Number<3>},
    {"SW_RESTORE", Number<9>},
    {"SW_SHOW", Number<5>},
    {"ScriptFullPath", [](Engine& e, Variant& out) { out.SetString(e.scriptFullPath); }},
    {"ScriptName", [](Engine& e, Variant& out) { out.SetString(e.scriptName); }},
    {"ScriptDir", [](Engine& e, Variant& out) { out.SetString(e.scriptDir); }},
    {"WorkingDir", System<SystemText::WorkingDirectory>},
    {"OSType", [](Engine& e, Variant& out) { out.SetString(OsTypeName(e.osVersion)); }},
    {"OSVersion", [](Engine& e, Variant& out) { out.SetString(OsVersionName(e.osVersion)); }},
    {"OSBuild", [](Engine& e, Variant& out) { out.SetInt(e.osVersion.osBuild); }},
    {"OSServicePack", [](Engine& e, Variant& out) { out.SetString(e.osVersion.osServicePack); }},
    {"OSLang", [](Engine& e, Variant& out) { out.SetString(OsLanguage(e)); }},
    {"KestroVersion", [](Engine& e, Variant& out) { out.SetString(ProgramVersion(e)); }},
    {"IPAddress1", IpAddress<1>},
    {"IPAddress2", IpAddress<2>},
    {"IPAddress3", IpAddress<3>},
    {"IPAddress4", IpAddress<4>},
    {"CR", [](Engine&, Variant& out) { out.SetString("\r"sv); }},
    {"LF", [](Engine&, Variant& out) { out.SetString("\n"sv); }},
    {"CRLF", [](Engine&, Variant& out) { out.SetString("\r\n"sv); }},
    {"DesktopWidth", DesktopWidth},
    {"DesktopHeight", DesktopHeight},
    {"Compiled", Number<1>},
    {"Comspec", [](Engine&, Variant& out) { out.SetString(ReadEnvironmentVariable("COMSPEC")); }},
    {"TAB", [](Engine&, Variant& out) { out.SetString("\t"sv); }},
    {"UserName", System<SystemText::UserName>},
    {"TempDir", [](Engine&, Variant& out) { out.SetString(ReadEnvironmentVariable("TEMP")); }},
};

// Copies the names in table order at compile time, so MacroNames()[i] names the macro that index i
// evaluates.
constexpr std::array<std::string_view, std::size(kMacros)> MakeNames() {
    std::array<std::string_view, std::size(kMacros)> names{};
    for (size_t i = 0; i < std::size(kMacros); ++i) names[i] = kMacros[i].name;
    return names;
}

// Static storage, so the span returned by MacroNames stays valid for the whole run.
constexpr auto kMacroNames = MakeNames();

}  // namespace

// A linear, case-insensitive scan in table order: "year" and "YEAR" both give 6; an unknown name
// gives -1.
int32_t FindMacro(std::string_view name) {
    for (size_t i = 0; i < std::size(kMacros); ++i)
        if (CompareNoCase(name, kMacros[i].name) == 0) return static_cast<int32_t>(i);
    return -1;
}

// The index is used unchecked, so callers must pass a non-negative index obtained from FindMacro.
int EvaluateMacro(Engine& engine, int32_t index, Variant& out) {
    kMacros[static_cast<size_t>(index)].read(engine, out);
    return 0;
}

std::span<const std::string_view> MacroNames() { return kMacroNames; }

}  // namespace kestro
