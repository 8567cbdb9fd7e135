/*
 * Implements the built-ins that read and change file metadata: times, size, attributes, version
 * number, short and long names, and existence. Every reader except FileExists sets the engine
 * error to 1 on failure, and the two name queries then hand back their argument as the result.
 * FileSetTime and FileSetAttrib first parse the value to set. They then give ChangeMatchingEntries
 * a per-entry lambda to run on what the path or pattern names, recursing only when the flag is 1.
 * A false from that walk sets the result to 0.
 */
#include "system/win32/FileInfoBuiltins.h"

#include <windows.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "system/FileAttributes.h"
#include "system/FilePaths.h"
#include "system/FileTimeText.h"
#include "system/win32/FileSearch.h"
#include "system/win32/FileWalk.h"
#include "system/win32/ShellItems.h"
#include "system/win32/SystemHandles.h"

namespace kestro {

namespace {

// The values match FileSetTime's type argument, and FileSetTime treats any value outside 0 to 2 as
// Modified.
enum class TimeKind { Modified = 0, Created = 1, Accessed = 2 };

// Others may hold the file open for writing meanwhile (a script's own
// FileOpen does).
UniqueFile OpenForReading(const std::string& path) {
    // Only existing files open. A directory cannot be opened without backup semantics, so
    // FileGetTime and FileGetSize fail on folders.
    return UniqueFile(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

Variant TimeArray(const TimeFields& fields) {
    Variant array;
    SubscriptList size;
    size.Push(6);
    array.Dimension(size);
    auto text = FormatTimeFields(fields);
    for (int32_t i = 0; i < 6; ++i) {
        SubscriptList at;
        at.Push(i);
        array.Element(at)->SetString(text[static_cast<size_t>(i)]);
    }
    return array;
}

// FileGetTime(file [, type]): local time, as six texts.
int FileGetTime(Engine& engine, ArgList& args, Variant& result) {
    UniqueFile file = OpenForReading(args.at(0).AsString());
    FILETIME times[3];  // creation, last access, last write
    if (!file || !GetFileTime(file.get(), &times[0], &times[1], &times[2])) {
        engine.SetError(1);
        return 0;
    }
    int32_t type = args.count() > 1 ? args.at(1).AsInt() : 0;
    // Type 1 picks the creation time and 2 the last access time. Anything else, including 0, 3 and
    // -1, picks the last write time.
    const FILETIME& chosen = type == 1 ? times[0] : type == 2 ? times[1] : times[2];
    FILETIME local;
    SYSTEMTIME calendar;
    // The stored UTC time is moved to the local zone before it is split into calendar fields.
    if (!FileTimeToLocalFileTime(&chosen, &local) || !FileTimeToSystemTime(&local, &calendar)) {
        engine.SetError(1);
        return 0;
    }
    result = TimeArray(TimeFields{calendar.wYear, calendar.wMonth, calendar.wDay, calendar.wHour, calendar.wMinute,
                                  calendar.wSecond});
    return 0;
}

// The time FileSetTime writes: now for an empty text, else the fields as
// they stand (no conversion from local time). False when the text is too
// short or names no real date and time.
bool TimeToSet(const std::string& text, FILETIME& time) {
    // The current time arrives in UTC. Fields given as text are stored as if they were UTC, so a
    // time read with FileGetTime and written back moves by the zone offset.
    if (text.empty()) {
        GetSystemTimeAsFileTime(&time);
        return true;
    }
    TimeFields fields;
    if (!ParseTimeString(text, fields) || !IsCalendarTime(fields)) return false;
    SYSTEMTIME calendar = {};
    calendar.wYear = static_cast<WORD>(fields.year);
    calendar.wMonth = static_cast<WORD>(fields.month);
    calendar.wDay = static_cast<WORD>(fields.day);
    calendar.wHour = static_cast<WORD>(fields.hour);
    calendar.wMinute = static_cast<WORD>(fields.minute);
    calendar.wSecond = static_cast<WORD>(fields.second);
    return SystemTimeToFileTime(&calendar, &time) != 0;
}

// The flags of FileSetTime's and FileSetAttrib's recursion are on only for 1.
bool RecurseFlag(const ArgList& args, int index) { return args.count() > index && args.at(index).AsInt() == 1; }

// FileSetTime(file or pattern, time [, type [, recurse]])
int FileSetTime(Engine& engine, ArgList& args, Variant& result) {
    FILETIME time;
    if (!TimeToSet(args.at(1).AsString(), time)) {
        result.SetInt(0);
        return 0;
    }
    int32_t type = args.count() > 2 ? args.at(2).AsInt() : 0;
    // Out-of-range types fall back to Modified, the same default FileGetTime uses.
    TimeKind kind = type >= 0 && type <= 2 ? static_cast<TimeKind>(type) : TimeKind::Modified;
    bool isNT = engine.osVersion.isNT;
    auto setTime = [&](const std::string& path, DWORD attributes) {
        // Directories have no times of their own to set outside the NT family.
        if (!isNT && IsDirectory(attributes)) return true;
        // Backup semantics let CreateFile open a directory, so folders matched on the NT family
        // get their times set too.
        UniqueFile file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (!file) return false;
        // Only the chosen time is passed. A null pointer leaves each of the other two times
        // unchanged.
        return SetFileTime(file.get(), kind == TimeKind::Created ? &time : nullptr,
                           kind == TimeKind::Accessed ? &time : nullptr,
                           kind == TimeKind::Modified ? &time : nullptr) != 0;
    };
    // A false from the walk sets the result to 0; otherwise the result is not touched here.
    if (!ChangeMatchingEntries(args.at(0).AsString(), RecurseFlag(args, 3), setTime)) result.SetInt(0);
    return 0;
}

int FileGetSize(Engine& engine, ArgList& args, Variant& result) {
    UniqueFile file = OpenForReading(args.at(0).AsString());
    LARGE_INTEGER size;
    if (!file || !GetFileSizeEx(file.get(), &size)) {
        engine.SetError(1);
        return 0;
    }
    // The whole size: a number holds it exactly far beyond 4 GiB.
    result.SetNumber(static_cast<double>(size.QuadPart));
    return 0;
}

int FileGetAttrib(Engine& engine, ArgList& args, Variant& result) {
    // No handle is opened, so this works for folders as well as files.
    DWORD attributes = GetFileAttributesA(args.at(0).AsString().c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // On failure the result is the empty text, not a number.
        result.SetString(std::string());
        engine.SetError(1);
        return 0;
    }
    result.SetString(AttributeLetters(attributes));
    return 0;
}

// FileSetAttrib(file or pattern, attributes [, recurse])
int FileSetAttrib(Engine& engine, ArgList& args, Variant& result) {
    AttributeChange change;
    if (!ParseAttributeChange(args.at(1).AsString(), change)) {
        result.SetInt(0);
        return 0;
    }
    auto setAttributes = [&](const std::string& path, DWORD attributes) {
        // The new attributes are computed for each entry from the attributes the walk passed for
        // that entry.
        return SetFileAttributesA(path.c_str(), ApplyAttributeChange(attributes, change)) != 0;
    };
    if (!ChangeMatchingEntries(args.at(0).AsString(), RecurseFlag(args, 2), setAttributes)) result.SetInt(0);
    return 0;
}

int FileGetVersion(Engine& engine, ArgList& args, Variant& result) {
    const std::string& path = args.at(0).AsString();
    result.SetString(std::string_view("0.0.0.0"));
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    // A size of 0 makes an empty block, and the check below returns before the block is used.
    std::vector<char> block(size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    if (size == 0 || !GetFileVersionInfoA(path.c_str(), 0, size, block.data()) ||
        !VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize) ||
        fixedSize < sizeof(VS_FIXEDFILEINFO)) {
        engine.SetError(1);
        return 0;
    }
    char text[48];
    wsprintfA(text, "%u.%u.%u.%u", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
              HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
    result.SetString(std::string_view(text));
    return 0;
}

// Query functions on names hand back their argument when they fail.
int FailWithArgument(Engine& engine, const Variant& argument, Variant& result) {
    result = argument;
    engine.SetError(1);
    return 0;
}

int FileGetShortName(Engine& engine, ArgList& args, Variant& result) {
    char shortPath[kMaxPath];
    DWORD length = GetShortPathNameA(args.at(0).AsString().c_str(), shortPath, sizeof shortPath);
    // A return of 0 means the call failed. A length at or above the buffer size is the size the
    // call would need, so a short path too long for kMaxPath also fails here.
    if (length == 0 || length >= sizeof shortPath) return FailWithArgument(engine, args.at(0), result);
    result.SetString(std::string(shortPath, length));
    return 0;
}

int FileGetLongName(Engine& engine, ArgList& args, Variant& result) {
    // The desktop folder parses the path into an item; the item's path is
    // the long form.
    ItemList item = ParseWithDesktop(args.at(0).AsString());
    std::string longPath;
    if (!item || !PathOfItem(item.get(), longPath)) return FailWithArgument(engine, args.at(0), result);
    result.SetString(std::move(longPath));
    return 0;
}

int FileExists(Engine& engine, ArgList& args, Variant& result) {
    result.SetInt(PathExists(args.at(0).AsString()) ? 1 : 0);
    return 0;
}

constexpr BuiltinRegistration kFileInfoBuiltins[] = {
    {"FileGetTime", FileGetTime},
    {"FileSetTime", FileSetTime},
    {"FileGetSize", FileGetSize},
    {"FileGetAttrib", FileGetAttrib},
    {"FileSetAttrib", FileSetAttrib},
    {"FileGetVersion", FileGetVersion},
    {"FileGetShortName", FileGetShortName},
    {"FileGetLongName", FileGetLongName},
    {"FileExists", FileExists},
};

}  // namespace

std::span<const BuiltinRegistration> FileInfoBuiltins() { return kFileInfoBuiltins; }

}  // namespace kestro
