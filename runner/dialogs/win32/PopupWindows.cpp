/*
 * Builds the splash and progress pop-ups and keeps each window, with the font and picture it
 * shows, in owning members. Each Show first closes the window of its kind and shapes the new one
 * from the system's frame metrics and the screen or work-area size. It then creates the window
 * with the owner's class, fills its client area with children and shows it without activating it.
 * UpdateProgress then uses only the child handles that ShowProgress stored.
 */
#include "dialogs/win32/PopupWindows.h"

#include <commctrl.h>

#include <string>

#include "dialogs/win32/PictureFile.h"

namespace kestro {

namespace {

// The face of the system's GUI font and the screen's pixels per inch.
struct DisplayFont {
    std::string face;
    // Left at 96, with an empty face, when the display device context cannot be made.
    int32_t pixelsPerInch = 96;
};

DisplayFont SystemGuiFont() {
    DisplayFont font;
    UniqueDc dc(CreateDCA("DISPLAY", nullptr, nullptr, nullptr));
    if (!dc) return font;
    // The stock GUI font is selected only so that its face name can be read; the previous object
    // goes back before the context is deleted.
    HGDIOBJ previous = SelectObject(dc.get(), GetStockObject(DEFAULT_GUI_FONT));
    char face[64] = {};
    GetTextFaceA(dc.get(), sizeof face, face);
    font.face = face;
    font.pixelsPerInch = GetDeviceCaps(dc.get(), LOGPIXELSY);
    SelectObject(dc.get(), previous);
    return font;
}

// A font the system does not have is replaced by one it has.
UniqueFont MakeFont(const FontChoice& font) {
    // Width 0 lets the system match the width to the height; the font has no italic, underline or
    // strike-out.
    return UniqueFont(CreateFontA(font.height, 0, 0, 0, font.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                  OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, 0, font.face.c_str()));
}

FrameMetrics SystemFrameMetrics() {
    FrameMetrics m;
    m.cxBorder = GetSystemMetrics(SM_CXBORDER);
    m.cyBorder = GetSystemMetrics(SM_CYBORDER);
    m.cxDlgFrame = GetSystemMetrics(SM_CXDLGFRAME);
    m.cyDlgFrame = GetSystemMetrics(SM_CYDLGFRAME);
    m.cyCaption = GetSystemMetrics(SM_CYCAPTION);
    m.cxEdge = GetSystemMetrics(SM_CXEDGE);
    m.cyEdge = GetSystemMetrics(SM_CYEDGE);
    return m;
}

// A pop-up of the owner's class, owned by it; null without an owner.
HWND MakePopup(HWND owner, const std::string& title, const PopupShape& shape) {
    char ownerClass[256];
    // GetClassNameA gives 0 on failure, which leaves no window rather than one of an unknown
    // class.
    if (owner == nullptr || GetClassNameA(owner, ownerClass, sizeof ownerClass) == 0) return nullptr;
    const Bounds& b = shape.bounds;
    return CreateWindowExA(shape.exStyle, ownerClass, title.c_str(), shape.style, b.x, b.y, b.width, b.height, owner,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

HWND MakeChild(HWND parent, DWORD exStyle, const char* windowClass, const std::string& text, DWORD childStyle,
               const Bounds& b) {
    if (parent == nullptr) return nullptr;
    return CreateWindowExA(exStyle, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | childStyle, b.x, b.y, b.width,
                           b.height, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
}

Bounds ClientArea(HWND window) {
    RECT r = {};
    if (window != nullptr) GetClientRect(window, &r);
    // A client area always starts at 0,0; a null window gives a zero size, so children made from
    // it are empty.
    return {0, 0, r.right, r.bottom};
}

void SetFont(HWND window, HGDIOBJ font) {
    if (window != nullptr) SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// The splash's window, sized and placed for the desktop.
SplashShape SplashShapeOnDesktop(const SplashRequest& request) {
    RECT screen = {};
    // The desktop window's rectangle starts at 0,0, so its right and bottom are the screen's width
    // and height.
    GetWindowRect(GetDesktopWindow(), &screen);
    return ShapeSplash(request, SystemFrameMetrics(), screen.right, screen.bottom);
}

void ShowWithoutActivating(HWND window) {
    if (window != nullptr) ShowWindow(window, SW_SHOWNOACTIVATE);
}

}  // namespace

// The window goes before the font and picture it shows.
void PopupWindows::CloseSplash() {
    splash_.window.reset();
    splash_.font.reset();
    splash_.picture.reset();
}

void PopupWindows::CloseProgress() {
    progress_.window.reset();
    // The child handles die with the window; clearing them makes UpdateProgress do nothing until
    // the next ShowProgress.
    progress_.mainText = progress_.bar = progress_.subText = nullptr;
    progress_.mainFont.reset();
}

bool PopupWindows::ShowSplashImage(HWND owner, const SplashRequest& request) {
    CloseSplash();
    SplashShape shape = SplashShapeOnDesktop(request);
    splash_.window.reset(MakePopup(owner, request.title, shape.window));
    Bounds client = ClientArea(splash_.window.get());
    // Made before the picture loads; if loading fails, CloseSplash destroys it along with its
    // window.
    HWND image = MakeChild(splash_.window.get(), 0, "static", "", SS_BITMAP, client);
    splash_.picture = LoadPictureFile(request.content);
    OLE_HANDLE bitmap = 0;
    // The bitmap handle belongs to the picture, which splash_ keeps for as long as the window
    // shows it.
    if (!splash_.picture || FAILED(splash_.picture->get_Handle(&bitmap))) {
        CloseSplash();
        return false;
    }
    if (image != nullptr) {
        SendMessageA(image, STM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(bitmap));
        // The control took the picture's size; it fills the window again.
        SetWindowPos(image, HWND_TOP, 0, 0, client.width, client.height, SWP_FRAMECHANGED);
    }
    ShowWithoutActivating(splash_.window.get());
    return true;
}

void PopupWindows::ShowSplashText(HWND owner, const SplashRequest& request) {
    CloseSplash();
    SplashShape shape = SplashShapeOnDesktop(request);
    splash_.window.reset(MakePopup(owner, request.title, shape.window));
    HWND text = MakeChild(splash_.window.get(), 0, "static", request.content, shape.textStyle,
                          ClientArea(splash_.window.get()));
    DisplayFont system = SystemGuiFont();
    // WM_SETFONT does not take the font over, so splash_ keeps it alive for the static.
    splash_.font = MakeFont(SplashFont(request, system.face, system.pixelsPerInch));
    SetFont(text, splash_.font.get());
    ShowWithoutActivating(splash_.window.get());
}

void PopupWindows::ShowProgress(HWND owner, const ProgressRequest& request) {
    CloseProgress();
    // The bar's class comes from the common controls.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    RECT work = {};
    // The work area excludes the taskbar; its right and bottom edges go to the layout as the
    // limits.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    PopupShape shape = ShapeProgress(request, SystemFrameMetrics(), work.right, work.bottom);
    Progress& p = progress_;
    p.window.reset(MakePopup(owner, request.title, shape));
    // Only the client width decides where the three children go.
    ProgressControls places = LayOutProgress(ClientArea(p.window.get()).width);

    p.mainText = MakeChild(p.window.get(), 0, "static", request.mainText, 0, places.mainText);
    DisplayFont system = SystemGuiFont();
    p.mainFont = MakeFont({system.face, FontHeight(system.pixelsPerInch, kProgressMainPoints), kProgressMainWeight});
    SetFont(p.mainText, p.mainFont.get());

    p.bar = MakeChild(p.window.get(), WS_EX_CLIENTEDGE, PROGRESS_CLASSA, "", PBS_SMOOTH, places.bar);
    if (p.bar != nullptr) {
        // MAKELPARAM packs the low and high limits into 16 bits each.
        SendMessageA(p.bar, PBM_SETRANGE, 0, MAKELPARAM(kProgressRangeLow, kProgressRangeHigh));
        SendMessageA(p.bar, PBM_SETSTEP, 1, 0);
    }

    p.subText = MakeChild(p.window.get(), 0, "static", request.subText, 0, places.subText);
    // A stock font is never deleted, so the sub-text needs no owned font.
    SetFont(p.subText, GetStockObject(DEFAULT_GUI_FONT));
    ShowWithoutActivating(p.window.get());
}

void PopupWindows::UpdateProgress(const ProgressUpdate& update) {
    if (progress_.bar == nullptr) return;
    if (update.setPosition) SendMessageA(progress_.bar, PBM_SETPOS, static_cast<WPARAM>(update.position), 0);
    if (update.setSubText) SendMessageA(progress_.subText, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(update.subText.c_str()));
    if (update.setMainText)
        SendMessageA(progress_.mainText, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(update.mainText.c_str()));
}

}  // namespace kestro
