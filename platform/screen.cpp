#include "platform/screen.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/system.h"

namespace platform {
namespace {

// 1440 twips to the inch; 15 where the system knows no DPI.
int TwipsFromDpi(double dpi) {
    if (!(dpi > 0)) {
        return 15;
    }
    return std::max(1, static_cast<int>(std::lround(1440.0 / dpi)));
}

struct TwipsPerPixel {
    int x;
    int y;
};

// The program's whole layout is in twips, so their scale is taken once, from the screens as they
// are on first use; everything else is asked of the window system each time.
const TwipsPerPixel& TheTwipsPerPixel() {
    static const TwipsPerPixel twips = [] {
        const backend::ScreenFacts screens = backend::DescribeScreens();
        return TwipsPerPixel{TwipsFromDpi(screens.dpiX), TwipsFromDpi(screens.dpiY)};
    }();
    return twips;
}

}  // namespace

int TwipsPerPixelX() {
    return TheTwipsPerPixel().x;
}

int TwipsPerPixelY() {
    return TheTwipsPerPixel().y;
}

int ScreenWidthTwips() {
    return GetSystemMetrics(SystemMetric::ScreenWidth) * TwipsPerPixelX();
}

int GetSystemMetrics(SystemMetric metric) {
    const backend::ScreenFacts screens = backend::DescribeScreens();
    switch (metric) {
        case SystemMetric::ScreenWidth:
            return screens.width;
        case SystemMetric::ScreenHeight:
            return screens.height;
        case SystemMetric::CaptionHeight:
            return screens.captionHeight;
        case SystemMetric::FullScreenClientHeight:
            return screens.fullScreenClientHeight;
    }
    return 0;
}

std::vector<ScreenRect> ScreenRects() {
    return backend::DescribeScreens().screens;
}

bool TopLevelPositionsKnown() {
    return backend::DescribeScreens().topLevelPositionsKnown;
}

}  // namespace platform
