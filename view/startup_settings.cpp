#include "view/startup_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/window_pixels.h"
#include "view/numeric_value.h"
#include "view/table_geometry.h"

namespace view {
namespace {

constexpr std::int32_t kFreshPoints = 20;

WindowPosition Centred(const ScreenGeometry& g) {
    const double width = static_cast<double>(kTableSize) * g.twipsPerPixelX;
    const double height = static_cast<double>(kTableSize) * g.twipsPerPixelY;
    return {(g.screenWidthTwips - width) / 2.0, (g.fullScreenHeight - height) / 2.0};
}

// The pixel a window edge stored in twips really lands on.
int LandingPixel(double twips, int twipsPerPixel) {
    return platform::PixelsFromTwips(WindowTwips(twips), twipsPerPixel);
}

bool OnSomeScreen(const WindowPosition& p, const ScreenGeometry& g) {
    const int left = LandingPixel(p.left, g.twipsPerPixelX);
    const int top = LandingPixel(p.top, g.twipsPerPixelY);
    for (const auto& s : g.screens) {
        const bool overlapsX = left + kTableSize > s.left && left < s.left + s.width;
        const bool overlapsY = top + kTableSize > s.top && top < s.top + s.height;
        if (overlapsX && overlapsY) {
            return true;
        }
    }
    return false;
}

}  // namespace

int WindowTwips(double twips) {
    constexpr double kLimit = 1 << 28;
    return static_cast<int>(std::nearbyint(std::clamp(twips, -kLimit, kLimit)));
}

std::int32_t RestoredPoints(const std::string& text) {
    const double rounded = std::nearbyint(NumericValue(text));  // halves to even
    if (std::isnan(rounded) || rounded <= 0) {
        return kFreshPoints;
    }
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    return rounded >= kMax ? std::numeric_limits<std::int32_t>::max()
                           : static_cast<std::int32_t>(rounded);
}

WindowPosition StartupPosition(const std::string& x, const std::optional<std::string>& y,
                               const ScreenGeometry& geometry) {
    if (x.empty()) {
        return Centred(geometry);
    }
    const WindowPosition stored{NumericValue(x), y ? NumericValue(*y) : 0.0};
    if (!std::isfinite(stored.left) || !std::isfinite(stored.top) ||
        !OnSomeScreen(stored, geometry)) {
        return Centred(geometry);
    }
    return stored;
}

}  // namespace view
