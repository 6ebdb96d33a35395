#include "platform/backend/system.h"
#include "platform/win32/native.h"

namespace platform::backend {
namespace {

// Each screen where the program's places put windows (Form::Move), whatever its own scale.
BOOL CALLBACK NoteScreen(HMONITOR monitor, HDC, LPRECT r, LPARAM noted) {
    auto* facts = reinterpret_cast<ScreenFacts*>(noted);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (::GetMonitorInfoW(monitor, &info) && (info.dwFlags & MONITORINFOF_PRIMARY)) {
        facts->primary = facts->screens.size();
    }
    const int left = win32::ScreenEdgeFromDevice(r->left);
    const int top = win32::ScreenEdgeFromDevice(r->top);
    facts->screens.push_back({left, top, win32::ScreenEdgeFromDevice(r->right) - left,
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
    ::EnumDisplayMonitors(nullptr, nullptr, &NoteScreen, reinterpret_cast<LPARAM>(&facts));
    // There is one window system here, and it places top-level windows where they ask to be.
    facts.topLevelPositionsKnown = true;
    // The drag rectangle is centred on the press and measured in logical pixels, as every
    // distance of the program: on a screen shown at twice the scale the pointer travels twice as
    // many device pixels before a drag. Leaving it takes one pixel more than its half, in the
    // desktop's units the pointer's places are given in (see PlaceScale).
    const auto beyondHalf = [](int metric) {
        return ::GetSystemMetrics(metric) / 2 * win32::Scale() / win32::PlaceScale() + 1;
    };
    facts.dragDistance = {beyondHalf(SM_CXDRAG), beyondHalf(SM_CYDRAG)};
    return facts;
}

}  // namespace platform::backend
