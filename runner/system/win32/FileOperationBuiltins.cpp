#include "system/win32/FileOperationBuiltins.h"

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/FamilyState.h"
#include "system/FilePaths.h"
#include "system/TargetName.h"
#include "system/win32/FileSearch.h"
#include "system/win32/SystemHandles.h"

namespace kestro {

namespace {

int SetResult(Variant& result, bool success) {
    result.SetInt(success ? 1 : 0);
    return 0;
}

// FileCopy(source, destination [, overwrite]): every file the source
// pattern matches, to the target name the destination pattern gives it.
int FileCopy(Engine& engine, ArgList& args, Variant& result) {
    std::string source = CopyPattern(args.at(0).AsString());
    std::string destination = CopyPattern(args.at(1).AsString());
    bool overwrite = args.count() > 2 && args.at(2).AsInt() != 0;
    std::vector<FoundEntry> entries;
    if (ListMatches(source, entries) != ERROR_SUCCESS) return SetResult(result, false);
    PathParts parts = SplitPath(source);
    std::string folder = parts.drive + parts.directory;
    for (const FoundEntry& entry : entries) {
        if (IsDirectory(entry.attributes)) continue;
        std::string target = BuildTargetName(entry.name, destination);
        if (!overwrite && PathExists(target)) continue;
        if (!CopyFileA((folder + entry.name).c_str(), target.c_str(), FALSE)) return SetResult(result, false);
    }
    return 0;
}

int FileMove(Engine& engine, ArgList& args, Variant& result) {
    return SetResult(result, MoveFileA(args.at(0).AsString().c_str(), args.at(1).AsString().c_str()) != 0);
}

// FileDelete(file or pattern): files only; 0 when no file matched.
int FileDelete(Engine& engine, ArgList& args, Variant& result) {
    const std::string& pattern = args.at(0).AsString();
    std::vector<FoundEntry> entries;
    ListMatches(pattern, entries);
    PathParts parts = SplitPath(pattern);
    std::string folder = parts.drive + parts.directory;
    bool deleted = false;
    for (const FoundEntry& entry : entries) {
        if (IsDirectory(entry.attributes)) continue;
        if (!DeleteFileA((folder + entry.name).c_str())) return SetResult(result, false);
        deleted = true;
    }
    return SetResult(result, deleted);
}

// FileRecycle(path): to the recycle bin through the shell, with no
// questions and no progress window.
int FileRecycle(Engine& engine, ArgList& args, Variant& result) {
    std::string full;
    if (!FullPathOf(args.at(0).AsString(), full)) return SetResult(result, false);
    // The shell takes a list of paths ended by two zeros.
    full.push_back('\0');
    full.push_back('\0');
    SHFILEOPSTRUCTA operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = full.c_str();
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT;
    return SetResult(result, SHFileOperationA(&operation) == 0);
}

bool MakeDirectory(const std::string& path) {
    if (CreateDirectoryA(path.c_str(), nullptr)) return true;
    // "a\b\" names the directory its parent "a\b" has just made.
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && IsDirectory(attributes);
}

// 1 made or there already, 0 not made. The system's answer about the path
// says whether its parent must be made first.
int CreateDirectoryPath(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) return IsDirectory(attributes) ? 1 : 0;
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return MakeDirectory(path) ? 1 : 0;
    if (error != ERROR_PATH_NOT_FOUND) return 0;
    std::string parent = ParentPath(path);
    if (parent.empty()) return 0;
    int made = CreateDirectoryPath(parent);
    if (made != 1) return made;
    return MakeDirectory(path) ? 1 : 0;
}

int DirCreate(Engine& engine, ArgList& args, Variant& result) {
    const std::string& path = args.at(0).AsString();
    return SetResult(result, !path.empty() && CreateDirectoryPath(path) == 1);
}

// Empties the directory and removes it. A linked directory is removed as a
// link: what it leads to stays untouched.
bool RemoveTree(const std::string& path) {
    std::vector<FoundEntry> entries;
    ListMatches(JoinPath(path, "*.*"), entries);
    for (const FoundEntry& entry : entries) {
        if (IsDotEntry(entry.name)) continue;
        std::string child = JoinPath(path, entry.name);
        if (IsLinkedDirectory(entry.attributes)) RemoveDirectoryA(child.c_str());
        else if (IsDirectory(entry.attributes)) RemoveTree(child);
        else if (!DeleteFileA(child.c_str())) break;
    }
    return RemoveDirectoryA(path.c_str()) != 0;
}

// DirRemove(path [, recurse]): only an empty directory unless recurse is 1.
int DirRemove(Engine& engine, ArgList& args, Variant& result) {
    const std::string& path = args.at(0).AsString();
    if (path.empty()) return SetResult(result, false);
    bool recurse = args.count() > 1 && args.at(1).AsInt() == 1;
    return SetResult(result, recurse ? RemoveTree(path) : RemoveDirectoryA(path.c_str()) != 0);
}

// The one directory search a script has open; closed when the run ends.
struct FileSearchSlot final : FamilyState {
    UniqueFind search;
};

int FileFindFirstFile(Engine& engine, ArgList& args, Variant& result) {
    WIN32_FIND_DATAA found;
    UniqueFind search(FindFirstFileA(args.at(0).AsString().c_str(), &found));
    if (!search) {
        engine.SetError(1);
        return 0;
    }
    engine.Family<FileSearchSlot>().search = std::move(search);
    result.SetString(std::string_view(found.cFileName));
    return 0;
}

int FileFindNextFile(Engine& engine, ArgList& args, Variant& result) {
    UniqueFind& search = engine.Family<FileSearchSlot>().search;
    WIN32_FIND_DATAA found;
    if (!search || !FindNextFileA(search.get(), &found)) {
        search.reset();
        engine.SetError(1);
        return 0;
    }
    result.SetString(std::string_view(found.cFileName));
    return 0;
}

int FileChangeDir(Engine& engine, ArgList& args, Variant& result) {
    return SetResult(result, SetCurrentDirectoryA(args.at(0).AsString().c_str()) != 0);
}

constexpr BuiltinRegistration kFileOperationBuiltins[] = {
    {"FileCopy", FileCopy},
    {"FileMove", FileMove},
    {"FileDelete", FileDelete},
    {"FileRecycle", FileRecycle},
    {"DirCreate", DirCreate},
    {"DirRemove", DirRemove},
    {"FileFindFirstFile", FileFindFirstFile},
    {"FileFindNextFile", FileFindNextFile},
    {"FileChangeDir", FileChangeDir},
};

}  // namespace

std::span<const BuiltinRegistration> FileOperationBuiltins() { return kFileOperationBuiltins; }

}  // namespace kestro
