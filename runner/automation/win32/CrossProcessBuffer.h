// A block of memory that a window of another process can write into when a
// message hands it the block's address, and that this process reads back.
// Controls of the common-controls library copy results of their own
// messages (WM_USER and above) into the caller's pointer without any
// marshalling by the system, so the pointer must be valid in their process.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

#include "automation/win32/UniqueHandle.h"

namespace kestro {

class CrossProcessBuffer {
public:
    CrossProcessBuffer() = default;
    ~CrossProcessBuffer() { Release(); }
    CrossProcessBuffer(const CrossProcessBuffer&) = delete;
    CrossProcessBuffer& operator=(const CrossProcessBuffer&) = delete;

    // Gets `size` zeroed bytes that `window`'s process can write. Where the
    // system has the calls to allocate in another process, the block is
    // allocated there; on systems without them (the 95 family) it is a
    // shared mapping, which that family maps at the same address in every
    // process. `isNT`: the NT family, where a mapping would not do.
    bool Open(HWND window, size_t size, bool isNT);
    // The address to hand to the window.
    void* TargetAddress() const { return target_; }
    // Copies the block as the window left it into `out`.
    bool Read(std::vector<char>& out) const;

private:
    bool OpenInProcess(HWND window);
    bool OpenShared();
    void Release();

    using VirtualAllocExFn = LPVOID(WINAPI*)(HANDLE, LPVOID, SIZE_T, DWORD, DWORD);
    using VirtualFreeExFn = BOOL(WINAPI*)(HANDLE, LPVOID, SIZE_T, DWORD);
    using ReadProcessMemoryFn = BOOL(WINAPI*)(HANDLE, LPCVOID, LPVOID, SIZE_T, SIZE_T*);

    size_t size_ = 0;
    void* target_ = nullptr;
    // Block in the other process.
    UniqueHandle process_;
    VirtualFreeExFn virtualFreeEx_ = nullptr;
    ReadProcessMemoryFn readProcessMemory_ = nullptr;
    // Shared mapping; its view is the block.
    UniqueHandle mapping_;
};

}  // namespace kestro
