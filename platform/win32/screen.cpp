#include "platform/backend/system.h"
#include "platform/win32/native.h"

namespace platform::backend {
namespace {

// The system's pixels of the screen in the program's logical pixels.
int Logical(int device) {
    return win32::ToLogical(device);
}

// Each screen where the program's places put windows (Form::Move), whatever its own scale.
BOOL CALLBACK NoteScreen(HMONITOR, HDC, LPRECT r, LPARAM list) {
    const int left = win32::ScreenEdgeFromDevice(r->left);
    const int top = win32::ScreenEdgeFromDevice(r->top);
    reinterpret_cast<std::vector<ScreenRect>*>(list)->push_back(
        {left, top, win32::ScreenEdgeFromDevice(r->right) - left,
         win32::ScreenEdgeFromDevice(r->bottom) - top});
    return TRUE;
}

}  // namespace

ScreenDpi PrimaryScreenDpi() {
    // The DPI the program's layout sees (96 on a screen of 192 dpi shown at twice the scale):
    // fixed for the run, since the program's whole layout is in twips.
    const double dpi = win32::LogicalDpi();
    return {dpi, dpi};
}

int SystemMetricPixels(SystemMetric metric) {
    switch (metric) {
        case SystemMetric::ScreenWidth:
            return Logical(::GetSystemMetrics(SM_CXSCREEN));
        case SystemMetric::ScreenHeight:
            return Logical(::GetSystemMetrics(SM_CYSCREEN));
        case SystemMetric::CaptionHeight:
            return Logical(::GetSystemMetrics(SM_CYCAPTION));
        case SystemMetric::FullScreenClientHeight:
            return Logical(::GetSystemMetrics(SM_CYFULLSCREEN));
    }
    return 0;
}

std::vector<ScreenRect> AttachedScreens() {
    std::vector<ScreenRect> rects;
    ::EnumDisplayMonitors(nullptr, nullptr, &NoteScreen, reinterpret_cast<LPARAM>(&rects));
    return rects;
}

}  // namespace platform::backend
