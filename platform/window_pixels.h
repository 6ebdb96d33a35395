#pragma once

// The rounding of window positions and sizes from twips to pixels, on its own so that code which
// decides where a window goes can foresee the pixel it lands on without any window.

#include <algorithm>
#include <cmath>

namespace platform {

// Twips to whole pixels for windows and controls, halves to the even neighbour.
inline int PixelsFromTwips(int twips, int twipsPerPixel) {
    return static_cast<int>(std::nearbyint(static_cast<double>(twips) / twipsPerPixel));
}

// A child window is kept within these bounds: sides beyond any screen would only make its
// persistent image fail to allocate, and offsets beyond any screen only overflow the window
// system's own arithmetic.
inline constexpr int kMaxSidePixels = 1 << 15;
inline constexpr int kMaxOffsetPixels = 1 << 24;

// A child window's left or top edge in its container, in pixels.
inline int OffsetPixelsFromTwips(int twips, int twipsPerPixel) {
    return std::clamp(PixelsFromTwips(twips, twipsPerPixel), -kMaxOffsetPixels, kMaxOffsetPixels);
}

// A child window's width or height in pixels; a negative size is none.
inline int SidePixelsFromTwips(int twips, int twipsPerPixel) {
    return std::clamp(PixelsFromTwips(twips, twipsPerPixel), 0, kMaxSidePixels);
}

}  // namespace platform
