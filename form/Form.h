// The one form of a KS3GUI run: its window, its numbered controls and what
// they own.
#pragma once

#include <windows.h>
#include <ocidl.h>

#include <memory>
#include <string>
#include <vector>

namespace kestro {

constexpr int kMaxControls = 100;
constexpr char kFormClassName[] = "Ks3GUI";

// Owners of the objects a form keeps for its whole life.
struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

struct BitmapDeleter {
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

struct PictureReleaser {
    void operator()(IPicture* picture) const { picture->Release(); }
};
using UniquePicture = std::unique_ptr<IPicture, PictureReleaser>;

// Control n has the child-window identifier n and sits in controls[n];
// an empty slot is nullptr.
struct ControlTable {
    HWND controls[kMaxControls + 1] = {};
    int controlCount = 0;

    HWND At(int n) const { return n >= 1 && n <= controlCount ? controls[n] : nullptr; }
    bool InRange(int n) const { return n >= 1 && n <= controlCount; }
};

struct Form {
    HWND window = nullptr;
    HWND owner = nullptr;
    HWND previousForeground = nullptr;
    HWND lastFocus = nullptr;
    ControlTable table;
    bool noActivate = false;
    bool destroying = false;

    std::vector<UniqueFont> fonts;
    std::vector<UniqueIcon> icons;
    std::vector<UniquePicture> pictures;
    std::vector<UniqueBitmap> bitmaps;
};

// Building (FormBuild.cpp, FormControls.cpp, FormPicture.cpp).
bool BuildFormWindow(Form& form, HINSTANCE instance);
void BuildControls(Form& form, HINSTANCE instance);
void ShowForm(Form& form);
// On a hidden display (FormEcho.cpp).
void EchoFormOnHiddenDisplay(const Form& form);
HWND CreateFormControl(Form& form, HINSTANCE instance, int n);
bool LoadPictureInto(Form& form, HWND control, const std::string& path);

// Events and results (FormEvents.cpp, FormResult.cpp).
LRESULT CALLBACK FormWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
enum class Outcome { Submit, Cancel };
std::string ControlValue(HWND control);
std::string BuildResultText(const ControlTable& table, Outcome outcome, bool setEnvironment);
void WriteResult(const ControlTable& table, Outcome outcome);
void StartProgram(const std::string& commandLine);

// Window text of any length up to 65534 characters.
std::string WindowText(HWND window);
std::string ClassNameOf(HWND window);
// The top-level window whose title is exactly title, or nullptr.
HWND FindWindowTitled(const std::string& title);
// The text of item index of a list (isList) or combo box; "" when there is none.
std::string ItemText(HWND control, bool isList, LRESULT index);

}  // namespace kestro
