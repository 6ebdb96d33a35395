#pragma once

#include <vector>

#include "platform/screen_rect.h"
#include "platform/window_pixels.h"

namespace platform {

// Twips per pixel of the screen, from its logical DPI (1440 / dpi, 15 at 96 dpi). Read once, on
// first use, and fixed for the rest of the run.
int TwipsPerPixelX();
int TwipsPerPixelY();

// The primary screen's width in twips.
int ScreenWidthTwips();

// The few system metrics the program asks for, in pixels.
enum class SystemMetric {
    ScreenWidth,
    ScreenHeight,
    CaptionHeight,           // a caption bar's height
    FullScreenClientHeight,  // the client height of a full-screen window
};
int GetSystemMetrics(SystemMetric metric);

// The geometry of every attached screen, in pixels of the virtual desktop.
std::vector<ScreenRect> ScreenRects();

// Whether the window system tells and sets where a top-level window stands. A Wayland
// compositor does neither: every window reports (0, 0) and is placed where the compositor likes.
bool TopLevelPositionsKnown();

}  // namespace platform
