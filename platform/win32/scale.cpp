// The scale between the program's logical pixels and the screen's. The program declares itself
// DPI-aware (its manifest), so the system draws nothing of it enlarged: on a screen of 192 dpi it
// shows each logical pixel as a 2 x 2 square itself, and its layout keeps 96 dpi and 15 twips a
// pixel. Scales are whole numbers: a table of 32 pixels at 1.5 times would smear its pixels.

#include <algorithm>

#include "platform/backend/events.h"
#include "platform/win32/native.h"

namespace platform::win32 {
namespace {

int SystemDpi() {
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen) {
        ::ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? dpi : 96;
}

struct ScaleState {
    int scale = 1;
    int placeScale = 0;  // 0 until first asked
    int logicalDpi = 96;
};

ScaleState& State() {
    static ScaleState* const state = [] {
        auto* s = new ScaleState;  // never destroyed: windows going at exit still ask
        const int dpi = SystemDpi();
        s->scale = ScaleForDpi(dpi);
        s->logicalDpi = dpi / s->scale;
        return s;
    }();
    return *state;
}

}  // namespace

int WindowDpi(HWND window) {
    // Asked by name: systems before Windows 10 (1607) have no DPI per window.
    using DpiForWindow = UINT(WINAPI*)(HWND);
    static const auto dpiForWindow = reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return dpiForWindow ? static_cast<int>(dpiForWindow(window)) : 0;
}

// "AdjustWindowRectExForDpi function (winuser.h)": Windows 10 1607 and later, so asked by name.
void AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi) {
    using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = reinterpret_cast<AdjustForDpi>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    if (adjustForDpi && dpi > 0 &&
        adjustForDpi(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi))) {
        return;
    }
    ::AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

int ScaleForDpi(int dpi) {
    return std::max(1, dpi / 96);
}

int Scale() {
    return State().scale;
}

// Taken when first asked, which is once the first window has taken the primary screen's scale
// (a window is made at the desktop's origin, and its constructor asks the system for that
// screen's DPI) and before a window has moved to another screen (that move asks first).
int PlaceScale() {
    ScaleState& s = State();
    if (s.placeScale == 0) {
        s.placeScale = s.scale;
    }
    return s.placeScale;
}

int LogicalDpi() {
    return State().logicalDpi;
}

void ChangeScale(int scale) {
    ScaleState& s = State();
    if (scale >= 1 && scale != s.scale) {
        backend::RedoAtNewScale([&s, scale] { s.scale = scale; });
    }
}

}  // namespace platform::win32
