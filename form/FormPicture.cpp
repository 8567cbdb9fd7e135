// Pictures: the whole file in movable global memory, a stream over it, and
// the system's picture loader.
#include "Form.h"

#include <olectl.h>

namespace kestro {

namespace {

struct FileCloser {
    void operator()(HANDLE file) const { CloseHandle(file); }
};
using UniqueFile = std::unique_ptr<void, FileCloser>;

struct StreamReleaser {
    void operator()(IStream* stream) const { stream->Release(); }
};
using UniqueStream = std::unique_ptr<IStream, StreamReleaser>;

// A stream that owns the file's bytes (the memory is freed with the stream).
UniqueStream ReadFileToStream(const std::string& path, DWORD& size) {
    HANDLE raw = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (raw == INVALID_HANDLE_VALUE) return nullptr;
    UniqueFile file(raw);
    size = GetFileSize(raw, nullptr);
    if (size == INVALID_FILE_SIZE || size == 0) return nullptr;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory) return nullptr;
    void* bytes = GlobalLock(memory);
    DWORD read = 0;
    BOOL ok = bytes && ReadFile(raw, bytes, size, &read, nullptr) && read == size;
    if (bytes) GlobalUnlock(memory);
    IStream* stream = nullptr;
    if (!ok || FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        return nullptr;
    }
    return UniqueStream(stream);
}

// Icons and metafiles have no bitmap of their own: draw them into one of
// their own size, which the form then keeps.
HBITMAP RenderToBitmap(Form& form, IPicture* picture) {
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture->get_Width(&width);
    picture->get_Height(&height);
    HDC screen = GetDC(nullptr);
    // Sizes come in hundredths of a millimetre.
    int pixelsWide = MulDiv(width, GetDeviceCaps(screen, LOGPIXELSX), 2540);
    int pixelsHigh = MulDiv(height, GetDeviceCaps(screen, LOGPIXELSY), 2540);
    HBITMAP bitmap = pixelsWide > 0 && pixelsHigh > 0 ? CreateCompatibleBitmap(screen, pixelsWide, pixelsHigh) : nullptr;
    HDC memory = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (!bitmap || !memory) {
        if (bitmap) DeleteObject(bitmap);
        if (memory) DeleteDC(memory);
        return nullptr;
    }
    HGDIOBJ previous = SelectObject(memory, bitmap);
    RECT all = {0, 0, pixelsWide, pixelsHigh};
    FillRect(memory, &all, GetSysColorBrush(COLOR_BTNFACE));
    picture->Render(memory, 0, 0, pixelsWide, pixelsHigh, 0, height, width, -height, nullptr);
    SelectObject(memory, previous);
    DeleteDC(memory);
    form.bitmaps.emplace_back(bitmap);
    return bitmap;
}

}  // namespace

bool LoadPictureInto(Form& form, HWND control, const std::string& path) {
    DWORD size = 0;
    UniqueStream stream = ReadFileToStream(path, size);
    if (!stream) return false;
    IPicture* raw = nullptr;
    if (FAILED(OleLoadPicture(stream.get(), static_cast<LONG>(size), FALSE, IID_IPicture,
                              reinterpret_cast<void**>(&raw))) || !raw) {
        return false;
    }
    UniquePicture picture(raw);
    SHORT type = PICTYPE_UNINITIALIZED;
    picture->get_Type(&type);
    HBITMAP bitmap = nullptr;
    if (type == PICTYPE_BITMAP) {
        OLE_HANDLE handle = 0;
        // GDI handles keep their meaning in 32 bits, also in a 64-bit process.
        if (SUCCEEDED(picture->get_Handle(&handle))) bitmap = reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle));
    } else {
        bitmap = RenderToBitmap(form, picture.get());
    }
    if (!bitmap) return false;
    SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    form.pictures.push_back(std::move(picture));
    return true;
}

}  // namespace kestro
