#include "system/win32/ShortcutBuiltins.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

#include "engine/Engine.h"
#include "system/FilePaths.h"
#include "system/ShortcutHotkey.h"
#include "system/win32/ShellItems.h"

namespace kestro {

namespace {

int16_t KeyForCharacter(char c) { return VkKeyScanA(c); }

// What the arguments after the first two set, each only when given.
void DescribeLink(IShellLinkA& link, const ArgList& args) {
    if (args.count() > 2) link.SetWorkingDirectory(args.at(2).AsString().c_str());
    if (args.count() > 3) link.SetArguments(args.at(3).AsString().c_str());
    if (args.count() > 4) link.SetDescription(args.at(4).AsString().c_str());
    if (args.count() > 5) link.SetIconLocation(args.at(5).AsString().c_str(), 0);
    if (args.count() > 6) {
        // A text that is no hot key leaves the shortcut without one.
        uint16_t hotkey = ShortcutHotkey(args.at(6).AsString(), KeyForCharacter);
        if (hotkey != 0) link.SetHotkey(hotkey);
    }
}

// FileCreateShortcut(file, link [, workdir [, args [, description [, icon
// [, hotkey]]]]]): a shell link saved to the link path.
int FileCreateShortcut(Engine& engine, ArgList& args, Variant& result) {
    ComScope com;
    IShellLinkA* rawLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&rawLink)))) {
        result.SetInt(0);
        return 0;
    }
    ComPtr<IShellLinkA> link(rawLink);
    link->SetPath(args.at(0).AsString().c_str());
    DescribeLink(*link, args);
    IPersistFile* rawFile = nullptr;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&rawFile)))) {
        result.SetInt(0);
        return 0;
    }
    ComPtr<IPersistFile> file(rawFile);
    std::wstring path = WideText(args.at(1).AsString(), kMaxPath);
    if (FAILED(file->Save(path.c_str(), TRUE))) result.SetInt(0);
    return 0;
}

constexpr BuiltinRegistration kShortcutBuiltins[] = {
    {"FileCreateShortcut", FileCreateShortcut},
};

}  // namespace

std::span<const BuiltinRegistration> ShortcutBuiltins() { return kShortcutBuiltins; }

}  // namespace kestro
