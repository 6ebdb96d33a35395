// Twips to window pixels: the rounding and the bounds a child window is kept within.

#include <gtest/gtest.h>

#include <climits>

#include "platform/window_pixels.h"

namespace {

using platform::kMaxOffsetPixels;
using platform::kMaxSidePixels;

TEST(WindowPixels, RoundHalvesToEvenAndStayWithinTheBounds) {
    struct Case {
        int twips, twipsPerPixel, pixels, offset, side;
    };
    const Case cases[] = {
        {480, 15, 32, 32, 32},
        {7, 15, 0, 0, 0},     // below half a pixel
        {8, 15, 1, 1, 1},     // above half a pixel
        {15, 2, 8, 8, 8},     // 7.5: to the even 8
        {45, 10, 4, 4, 4},    // 4.5: to the even 4
        {-15, 2, -8, -8, 0},  // a negative side is none
        {-45, 10, -4, -4, 0},
        {kMaxSidePixels * 15, 15, kMaxSidePixels, kMaxSidePixels, kMaxSidePixels},
        {(kMaxSidePixels + 1) * 15, 15, kMaxSidePixels + 1, kMaxSidePixels + 1, kMaxSidePixels},
        {kMaxOffsetPixels, 1, kMaxOffsetPixels, kMaxOffsetPixels, kMaxSidePixels},
        {kMaxOffsetPixels + 1, 1, kMaxOffsetPixels + 1, kMaxOffsetPixels, kMaxSidePixels},
        {-kMaxOffsetPixels - 1, 1, -kMaxOffsetPixels - 1, -kMaxOffsetPixels, 0},
        {INT_MAX, 1, INT_MAX, kMaxOffsetPixels, kMaxSidePixels},
        {INT_MIN, 1, INT_MIN, -kMaxOffsetPixels, 0},
        {INT_MAX, 15, 143165576, kMaxOffsetPixels, kMaxSidePixels},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::PixelsFromTwips(c.twips, c.twipsPerPixel), c.pixels)
            << c.twips << " / " << c.twipsPerPixel;
        EXPECT_EQ(platform::OffsetPixelsFromTwips(c.twips, c.twipsPerPixel), c.offset)
            << c.twips << " / " << c.twipsPerPixel;
        EXPECT_EQ(platform::SidePixelsFromTwips(c.twips, c.twipsPerPixel), c.side)
            << c.twips << " / " << c.twipsPerPixel;
    }
}

}  // namespace
