#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen_rect.h"

namespace view {

// The player's points from the stored "POINT" text: its numeric value rounded to a whole number,
// halves to the even neighbour, clamped to the largest 32-bit value; 20 when that is 0 or less.
std::int32_t RestoredPoints(const std::string& text);

// What start-up needs to know of the screens, in pixels and twips.
struct ScreenGeometry {
    // Every attached screen, in pixels of the virtual desktop.
    std::vector<platform::ScreenRect> screens;
    int twipsPerPixelX = 15;
    int twipsPerPixelY = 15;
    int screenWidthTwips = 0;  // the primary screen's width
    int fullScreenHeight = 0;  // FullScreenHeight(), twips
};

// The window's top-left corner in twips.
struct WindowPosition {
    double left = 0;
    double top = 0;
};

// Where the 32 x 32-px window opens: at the stored "X" and "Y" (twips) when "X" is not empty,
// else centred. A stored position that is not a finite number counts as missing, and one that
// would leave no pixel of the window on any screen centres the window instead, so that a window
// without a caption can always be reached. That is judged where the window will really stand,
// once the twips are rounded to whole pixels.
// A position in twips as the window is handed it: whole, and inside the range of a window
// position.
int WindowTwips(double twips);

WindowPosition StartupPosition(const std::string& x, const std::optional<std::string>& y,
                               const ScreenGeometry& geometry);

}  // namespace view
