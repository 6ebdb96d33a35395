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

const TwipsPerPixel& TheTwipsPerPixel() {
    static const TwipsPerPixel twips = [] {
        const backend::ScreenDpi dpi = backend::PrimaryScreenDpi();
        return TwipsPerPixel{TwipsFromDpi(dpi.x), TwipsFromDpi(dpi.y)};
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
    return backend::SystemMetricPixels(metric);
}

std::vector<ScreenRect> ScreenRects() {
    return backend::AttachedScreens();
}

}  // namespace platform
