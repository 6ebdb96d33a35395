#pragma once

// Twips/pixel arithmetic of the region canvas, for any int: no overflow, no division by zero.

#include <cstdint>
#include <limits>

namespace rgn {

// A factor below 1 can only come from a broken screen report; it is taken as 1.
constexpr int SafeFactor(int twipsPerPixel) {
    return twipsPerPixel < 1 ? 1 : twipsPerPixel;
}

// Whole pixels in `twips`, the quotient truncated toward zero: at 15, 29 gives 1 and -7 gives 0.
constexpr int TwipsToPixels(int twips, int twipsPerPixel) {
    return twips / SafeFactor(twipsPerPixel);
}

// Clamps to the range of int, where a product of two ints ends up beyond it.
constexpr int Saturate(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// Twips in `pixels` whole pixels; saturates at the ends of the int range.
constexpr int PixelsToTwips(int pixels, int twipsPerPixel) {
    return Saturate(std::int64_t{SafeFactor(twipsPerPixel)} * pixels);
}

// The same position on the pixel grid: a multiple of the factor, toward zero.
constexpr int SnapTwips(int twips, int twipsPerPixel) {
    return PixelsToTwips(TwipsToPixels(twips, twipsPerPixel), twipsPerPixel);
}

}  // namespace rgn
