#pragma once

#include <array>

#include "platform/handles.h"

namespace shell {

// The standard 16-colour palette, in its usual order (index 0 black ... 15 white). The icons use
// these colours only, so that they keep every pixel in a 16-colour icon resource.
inline constexpr std::array<platform::COLORREF, 16> kStandardPalette = {
    platform::RGB(0, 0, 0),       platform::RGB(128, 0, 0),     platform::RGB(0, 128, 0),
    platform::RGB(128, 128, 0),   platform::RGB(0, 0, 128),     platform::RGB(128, 0, 128),
    platform::RGB(0, 128, 128),   platform::RGB(192, 192, 192), platform::RGB(128, 128, 128),
    platform::RGB(255, 0, 0),     platform::RGB(0, 255, 0),     platform::RGB(255, 255, 0),
    platform::RGB(0, 0, 255),     platform::RGB(255, 0, 255),   platform::RGB(0, 255, 255),
    platform::RGB(255, 255, 255),
};

// The palette index of a colour, or -1 when the colour is not in the palette.
constexpr int StandardPaletteIndex(platform::COLORREF colour) {
    for (std::size_t i = 0; i < kStandardPalette.size(); ++i) {
        if (kStandardPalette[i] == colour) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace shell
