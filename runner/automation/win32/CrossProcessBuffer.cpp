#include "automation/win32/CrossProcessBuffer.h"

#include <cstring>

namespace kestro {

namespace {

// The 95 family lacks the calls that reach into another process's memory:
// they are looked up, never linked.
FARPROC Kernel32Entry(const char* name) {
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    return kernel != nullptr ? GetProcAddress(kernel, name) : nullptr;
}

template <typename Fn>
Fn EntryAs(const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(Kernel32Entry(name)));
}

}  // namespace

bool CrossProcessBuffer::Open(HWND window, size_t size, bool isNT) {
    Release();
    size_ = size;
    auto virtualAllocEx = EntryAs<VirtualAllocExFn>("VirtualAllocEx");
    virtualFreeEx_ = EntryAs<VirtualFreeExFn>("VirtualFreeEx");
    readProcessMemory_ = EntryAs<ReadProcessMemoryFn>("ReadProcessMemory");
    if (virtualAllocEx != nullptr && virtualFreeEx_ != nullptr && readProcessMemory_ != nullptr) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        process_.Reset(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
        if (!process_) return false;
        // Committed pages come zeroed.
        target_ = virtualAllocEx(process_.Get(), nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        return target_ != nullptr;
    }
    // On the NT family a mapping's view is private to this process: a window
    // elsewhere would write to whatever lies at that address in its own.
    if (isNT) return false;
    return OpenShared();
}

bool CrossProcessBuffer::OpenShared() {
    mapping_.Reset(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      static_cast<DWORD>(size_), nullptr));
    if (!mapping_) return false;
    target_ = MapViewOfFile(mapping_.Get(), FILE_MAP_ALL_ACCESS, 0, 0, size_);
    return target_ != nullptr;
}

bool CrossProcessBuffer::Read(std::vector<char>& out) const {
    out.assign(size_, '\0');
    if (target_ == nullptr) return false;
    if (!process_) {
        std::memcpy(out.data(), target_, size_);
        return true;
    }
    SIZE_T copied = 0;
    return readProcessMemory_(process_.Get(), target_, out.data(), size_, &copied) != FALSE && copied == size_;
}

void CrossProcessBuffer::Release() {
    if (target_ != nullptr) {
        if (process_) {
            virtualFreeEx_(process_.Get(), target_, 0, MEM_RELEASE);
        } else {
            UnmapViewOfFile(target_);
        }
        target_ = nullptr;
    }
    process_.Reset();
    mapping_.Reset();
}

}  // namespace kestro
