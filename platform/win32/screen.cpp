#include "platform/backend/system.h"
#include "platform/win32/native.h"

namespace platform::backend {
namespace {

// Each screen where the program's places put windows (Form::Move), whatever its own scale.
BOOL CALLBACK NoteScreen(HMONITOR, HDC, LPRECT r, LPARAM list) {
    const int left = win32::ScreenEdgeFromDevice(r->left);
    const int top = win32::ScreenEdgeFromDevice(r->top);
    reinterpret_cast<std::vector<ScreenRect>*>(list)->push_back(
        {left, top, win32::ScreenEdgeFromDevice(r->right) - left,
         win32::ScreenEdgeFromDevice(r->bottom) - top});
    return TRUE;
}

// A metric of the system's pixels in the program's logical pixels, at the scale of now.
int LogicalMetric(int index) {
    return win32::ToLogical(::GetSystemMetrics(index));
}

}  // namespace

ScreenFacts DescribeScreens() {
    ScreenFacts facts;
    // The DPI the program's layout sees (96 on a screen of 192 dpi shown at twice the scale).
    facts.dpiX = facts.dpiY = win32::LogicalDpi();
    facts.width = LogicalMetric(SM_CXSCREEN);
    facts.height = LogicalMetric(SM_CYSCREEN);
    facts.captionHeight = LogicalMetric(SM_CYCAPTION);
    facts.fullScreenClientHeight = LogicalMetric(SM_CYFULLSCREEN);
    ::EnumDisplayMonitors(nullptr, nullptr, &NoteScreen, reinterpret_cast<LPARAM>(&facts.screens));
    // There is one window system here, and it places top-level windows where they ask to be.
    facts.topLevelPositionsKnown = true;
    return facts;
}

}  // namespace platform::backend
