#pragma once

#include <array>
#include <cstddef>

#include "platform/handles.h"

namespace platform {

// The standard 16-colour palette's colours by name. The piece images and the icons are drawn in
// these colours only, so that they keep every pixel in a 16-colour bitmap or icon resource.
// kSilver is the light grey, kGray the dark one.
inline constexpr Color kBlack = Rgb(0, 0, 0), kMaroon = Rgb(128, 0, 0), kGreen = Rgb(0, 128, 0),
                       kOlive = Rgb(128, 128, 0), kNavy = Rgb(0, 0, 128),
                       kPurple = Rgb(128, 0, 128), kTeal = Rgb(0, 128, 128),
                       kSilver = Rgb(192, 192, 192), kGray = Rgb(128, 128, 128),
                       kRed = Rgb(255, 0, 0), kLime = Rgb(0, 255, 0), kYellow = Rgb(255, 255, 0),
                       kBlue = Rgb(0, 0, 255), kFuchsia = Rgb(255, 0, 255),
                       kAqua = Rgb(0, 255, 255), kWhite = Rgb(255, 255, 255);

// The palette in its usual order: index 0 black ... 15 white.
inline constexpr std::array<Color, 16> kStandardPalette = {
    kBlack, kMaroon, kGreen, kOlive,  kNavy, kPurple,  kTeal, kSilver,
    kGray,  kRed,    kLime,  kYellow, kBlue, kFuchsia, kAqua, kWhite,
};

// The palette index of a colour, or -1 when the colour is not in the palette.
constexpr int StandardPaletteIndex(Color colour) {
    for (std::size_t i = 0; i < kStandardPalette.size(); ++i) {
        if (kStandardPalette[i] == colour) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace platform
