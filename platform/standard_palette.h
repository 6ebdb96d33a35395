#pragma once

#include <array>
#include <cstddef>

#include "platform/handles.h"

namespace platform {

// The standard 16-colour palette, in its usual order (index 0 black ... 15 white). The piece
// images and the icons are drawn in these colours only, so that they keep every pixel in a
// 16-colour bitmap or icon resource.
inline constexpr std::array<Color, 16> kStandardPalette = {
    Rgb(0, 0, 0),       Rgb(128, 0, 0),   Rgb(0, 128, 0),   Rgb(128, 128, 0),
    Rgb(0, 0, 128),     Rgb(128, 0, 128), Rgb(0, 128, 128), Rgb(192, 192, 192),
    Rgb(128, 128, 128), Rgb(255, 0, 0),   Rgb(0, 255, 0),   Rgb(255, 255, 0),
    Rgb(0, 0, 255),     Rgb(255, 0, 255), Rgb(0, 255, 255), Rgb(255, 255, 255),
};

// The palette's colours by name.
inline constexpr Color kBlack = kStandardPalette[0];
inline constexpr Color kMaroon = kStandardPalette[1];
inline constexpr Color kGreen = kStandardPalette[2];
inline constexpr Color kOlive = kStandardPalette[3];
inline constexpr Color kNavy = kStandardPalette[4];
inline constexpr Color kPurple = kStandardPalette[5];
inline constexpr Color kTeal = kStandardPalette[6];
inline constexpr Color kSilver = kStandardPalette[7];  // light grey
inline constexpr Color kGray = kStandardPalette[8];    // dark grey
inline constexpr Color kRed = kStandardPalette[9];
inline constexpr Color kLime = kStandardPalette[10];
inline constexpr Color kYellow = kStandardPalette[11];
inline constexpr Color kBlue = kStandardPalette[12];
inline constexpr Color kFuchsia = kStandardPalette[13];
inline constexpr Color kAqua = kStandardPalette[14];
inline constexpr Color kWhite = kStandardPalette[15];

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
