/*
 * Implements FileOpenDialog, FileSaveDialog and FileSelectFolder with the common file dialog and
 * the shell's folder browser, each owned by the host's main window. Both file dialogs go through
 * RunFileDialog, which builds the filter, shortens the title and initial folder, maps the script's
 * option bits to dialog flags and turns the filled name buffer into the result text.
 * FileSelectFolder keeps COM up for the call, frees the chosen item through the shell allocator
 * and converts the item to a path. A cancel or failure sets the engine error to 1, while a bad
 * filter is reported as an error instead.
 */
#include "system/win32/FileDialogBuiltins.h"

#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <string>

#include "core/ErrorReporter.h"
#include "engine/Engine.h"
#include "system/FileDialogText.h"
#include "system/FilePaths.h"
#include "system/win32/ShellItems.h"

#ifndef BIF_NEWDIALOGSTYLE
// Defined here only when the included headers leave these browser flags out.
#define BIF_NEWDIALOGSTYLE 0x0040
#endif
#ifndef BIF_NONEWFOLDERBUTTON
#define BIF_NONEWFOLDERBUTTON 0x0200
#endif

namespace kestro {

namespace {

constexpr int32_t kNoMarker = -1;
constexpr size_t kMaxTitle = 32767;
constexpr DWORD kFileBufferLength = 65535;
constexpr size_t kMaxFolderPrompt = 2047;

HWND Owner(Engine& engine) { return static_cast<HWND>(engine.host.MainWindowHandle()); }

// The option bits 1 to 16 of a script, as the dialog's flags.
DWORD OptionFlags(int32_t options) {
    // Indexed by option bit: 1 file must exist, 2 path must exist, 4 multiple selection, 8 prompt
    // to create, 16 prompt to overwrite.
    static constexpr DWORD kFlags[] = {OFN_FILEMUSTEXIST, OFN_PATHMUSTEXIST, OFN_ALLOWMULTISELECT,
                                       OFN_CREATEPROMPT, OFN_OVERWRITEPROMPT};
    // Values outside 0 to 31 give no flags at all, not just their low bits: -1 gives 0 instead of
    // all five flags.
    if (options < 0 || options > 31) return 0;
    DWORD flags = 0;
    for (int bit = 0; bit < 5; ++bit)
        if (options & (1 << bit)) flags |= kFlags[bit];
    return flags;
}

// FileOpenDialog and FileSaveDialog(title, initial dir, filter [, options]).
int RunFileDialog(Engine& engine, ArgList& args, Variant& result, bool save) {
    std::string filter;
    if (!BuildDialogFilter(args.at(2).AsString(), filter)) return ReportError(engine, Msg::BadFileFilter, kNoMarker);
    std::string title = args.at(0).AsString().substr(0, kMaxTitle);
    std::string initialDirectory = args.at(1).AsString().substr(0, kMaxPath);
    DWORD flags = OFN_EXPLORER | OFN_NODEREFERENCELINKS | OFN_HIDEREADONLY;
    if (args.count() > 3) flags |= OptionFlags(args.at(3).AsInt());
    // The buffer is one byte longer than nMaxFile, so a terminating zero always follows what the
    // dialog writes. It starts all zeros, so the dialog shows no initial file name.
    std::string chosen(kFileBufferLength + 1, '\0');
    OPENFILENAMEA dialog = {};
    // The first form of the record: no places bar.
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    dialog.hwndOwner = Owner(engine);
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = chosen.data();
    dialog.nMaxFile = kFileBufferLength;
    dialog.lpstrInitialDir = initialDirectory.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = flags;
    // A cancel and a dialog error both make these calls return zero, so both set the error.
    if (!(save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog))) {
        engine.SetError(1);
        return 0;
    }
    // Several files come as the folder and each name, ended by two zeros.
    if (!save && (flags & OFN_ALLOWMULTISELECT)) result.SetString(JoinChosenFiles(chosen));
    else result.SetString(std::string_view(chosen.c_str()));
    return 0;
}

int FileOpenDialog(Engine& engine, ArgList& args, Variant& result) { return RunFileDialog(engine, args, result, false); }

int FileSaveDialog(Engine& engine, ArgList& args, Variant& result) { return RunFileDialog(engine, args, result, true); }

// Frees the browser's item through the shell allocator. In FileSelectFolder the allocator is
// declared before the item, so the item is freed while the allocator is still held.
struct MallocFree {
    void operator()(ITEMIDLIST* item) const { allocator->Free(item); }
    IMalloc* allocator;
};

// FileSelectFolder(text, root, flag): the shell's folder browser; a root
// that cannot be parsed leaves the desktop as the root.
int FileSelectFolder(Engine& engine, ArgList& args, Variant& result) {
    // The new style of the browser needs COM on this thread.
    ComScope com;
    IMalloc* rawAllocator = nullptr;
    if (FAILED(SHGetMalloc(&rawAllocator))) {
        engine.SetError(1);
        return 0;
    }
    ComPtr<IMalloc> allocator(rawAllocator);
    const std::string& rootText = args.at(1).AsString();
    // An empty root text gives a null root, which the browser takes as the desktop.
    ItemList root = rootText.empty() ? nullptr : ParseWithDesktop(rootText);
    std::string prompt = args.at(0).AsString().substr(0, kMaxFolderPrompt);
    char displayName[MAX_PATH] = {};
    BROWSEINFOA browse = {};
    browse.hwndOwner = Owner(engine);
    browse.pidlRoot = root.get();
    browse.pszDisplayName = displayName;
    browse.lpszTitle = prompt.c_str();
    // A third argument of 0 hides the new-folder button, and any other value leaves it shown.
    browse.ulFlags = BIF_NEWDIALOGSTYLE | (args.at(2).AsInt() == 0 ? BIF_NONEWFOLDERBUTTON : 0);
    std::unique_ptr<ITEMIDLIST, MallocFree> chosen(SHBrowseForFolderA(&browse), MallocFree{allocator.get()});
    std::string path;
    // A cancel gives a null item, and an item that PathOfItem cannot turn into a path fails as
    // well.
    if (!chosen || !PathOfItem(chosen.get(), path)) {
        engine.SetError(1);
        return 0;
    }
    result.SetString(std::move(path));
    return 0;
}

constexpr BuiltinRegistration kFileDialogBuiltins[] = {
    {"FileOpenDialog", FileOpenDialog},
    {"FileSaveDialog", FileSaveDialog},
    {"FileSelectFolder", FileSelectFolder},
};

}  // namespace

std::span<const BuiltinRegistration> FileDialogBuiltins() { return kFileDialogBuiltins; }

}  // namespace kestro
