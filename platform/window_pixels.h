#pragma once

// The rounding of window positions and sizes from twips to pixels, on its own so that code which
// decides where a window goes can foresee the pixel it lands on without any window.

#include <cmath>

namespace platform {

// Twips to whole pixels for windows and controls, halves to the even neighbour.
inline int PixelsFromTwips(int twips, int twipsPerPixel) {
    return static_cast<int>(std::nearbyint(static_cast<double>(twips) / twipsPerPixel));
}

}  // namespace platform
