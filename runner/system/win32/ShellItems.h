// The shell's items and COM objects, owned for the length of one call.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <memory>
#include <string>
#include <string_view>

namespace kestro {

// COM for the calling thread while the scope lasts.
class ComScope {
public:
    ComScope() : initialized_(SUCCEEDED(CoInitialize(nullptr))) {}
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope() {
        if (initialized_) CoUninitialize();
    }

private:
    bool initialized_;
};

struct ComRelease {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <class Interface>
using ComPtr = std::unique_ptr<Interface, ComRelease>;

// An item list of the shell, freed with the task allocator it came from.
struct ItemListFree {
    void operator()(ITEMIDLIST* list) const { CoTaskMemFree(list); }
};
using ItemList = std::unique_ptr<ITEMIDLIST, ItemListFree>;

// Text of the ANSI code page as UTF-16, cut at `maxCharacters`.
std::wstring WideText(std::string_view text, size_t maxCharacters);

// The item the desktop folder makes of a path; null when it cannot.
ItemList ParseWithDesktop(const std::string& path);

// The file-system path of an item; false when it has none.
bool PathOfItem(const ITEMIDLIST* item, std::string& path);

}  // namespace kestro
