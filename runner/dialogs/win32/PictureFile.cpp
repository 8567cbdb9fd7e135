#include "dialogs/win32/PictureFile.h"

namespace kestro {

namespace {

// The whole file goes into one block of memory, and the loader takes its
// size as a signed 32-bit number.
constexpr LONGLONG kMaxPictureFile = 0x7FFFFFFF;

// The file's bytes in a block that can become a stream; empty on failure.
UniqueGlobal ReadWholeFile(const std::string& path, LONG& size) {
    UniqueFile file(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER length = {};
    if (!file || !GetFileSizeEx(file.get(), &length) || length.QuadPart <= 0 || length.QuadPart > kMaxPictureFile)
        return UniqueGlobal();
    size = static_cast<LONG>(length.QuadPart);
    UniqueGlobal memory(GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size)));
    void* bytes = memory ? GlobalLock(memory.get()) : nullptr;
    if (bytes == nullptr) return UniqueGlobal();
    DWORD read = 0;
    BOOL complete = ReadFile(file.get(), bytes, static_cast<DWORD>(size), &read, nullptr) && read == static_cast<DWORD>(size);
    GlobalUnlock(memory.get());
    return complete ? std::move(memory) : UniqueGlobal();
}

}  // namespace

ComRef<IPicture> LoadPictureFile(const std::string& path) {
    ComRef<IPicture> picture;
    LONG size = 0;
    UniqueGlobal memory = ReadWholeFile(path, size);
    if (!memory) return picture;
    ComRef<IStream> stream;
    // The stream frees the block when it is released.
    if (FAILED(CreateStreamOnHGlobal(memory.get(), TRUE, stream.put()))) return picture;
    memory.release();
    if (FAILED(OleLoadPicture(stream.get(), size, FALSE, __uuidof(IPicture), reinterpret_cast<void**>(picture.put()))))
        picture.reset();
    return picture;
}

}  // namespace kestro
