#include "platform/screen.h"

#include "platform/win32/native.h"

namespace platform {
namespace {

// Twips per pixel from the screen's logical DPI, read once: the program's whole layout is in
// twips and must not change scale during a run.
int TwipsPerPixel(int axis) {
    ::HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, axis) : 96;
    if (screen) {
        ::ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? 1440 / dpi : 15;
}

BOOL CALLBACK NoteScreen(HMONITOR, ::HDC, LPRECT r, LPARAM list) {
    reinterpret_cast<std::vector<ScreenRect>*>(list)->push_back(
        {r->left, r->top, r->right - r->left, r->bottom - r->top});
    return TRUE;
}

}  // namespace

int TwipsPerPixelX() {
    static const int twips = TwipsPerPixel(LOGPIXELSX);
    return twips;
}

int TwipsPerPixelY() {
    static const int twips = TwipsPerPixel(LOGPIXELSY);
    return twips;
}

int ScreenWidthTwips() {
    return ::GetSystemMetrics(SM_CXSCREEN) * TwipsPerPixelX();
}

int ScreenHeightTwips() {
    return ::GetSystemMetrics(SM_CYSCREEN) * TwipsPerPixelY();
}

int GetSystemMetrics(SystemMetric metric) {
    switch (metric) {
        case SystemMetric::ScreenWidth:
            return ::GetSystemMetrics(SM_CXSCREEN);
        case SystemMetric::ScreenHeight:
            return ::GetSystemMetrics(SM_CYSCREEN);
        case SystemMetric::CaptionHeight:
            return ::GetSystemMetrics(SM_CYCAPTION);
        case SystemMetric::FullScreenClientHeight:
            return ::GetSystemMetrics(SM_CYFULLSCREEN);
    }
    return 0;
}

std::vector<ScreenRect> ScreenRects() {
    std::vector<ScreenRect> rects;
    ::EnumDisplayMonitors(nullptr, nullptr, &NoteScreen, reinterpret_cast<LPARAM>(&rects));
    return rects;
}

}  // namespace platform
