#pragma once

#include <array>
#include <cstddef>

#include "platform/handles.h"

namespace platform {

// The standard 16-colour palette, in its usual order (index 0 black ... 15 white). The piece
// images and the icons are drawn in these colours only, so that they keep every pixel in a
// 16-colour bitmap or icon resource.
inline constexpr std::array<COLORREF, 16> kStandardPalette = {
    Rgb(0, 0, 0),       Rgb(128, 0, 0),   Rgb(0, 128, 0),   Rgb(128, 128, 0),
    Rgb(0, 0, 128),     Rgb(128, 0, 128), Rgb(0, 128, 128), Rgb(192, 192, 192),
    Rgb(128, 128, 128), Rgb(255, 0, 0),   Rgb(0, 255, 0),   Rgb(255, 255, 0),
    Rgb(0, 0, 255),     Rgb(255, 0, 255), Rgb(0, 255, 255), Rgb(255, 255, 255),
};

// The palette's colours by name.
inline constexpr COLORREF kBlack = kStandardPalette[0];
inline constexpr COLORREF kMaroon = kStandardPalette[1];
inline constexpr COLORREF kGreen = kStandardPalette[2];
inline constexpr COLORREF kOlive = kStandardPalette[3];
inline constexpr COLORREF kNavy = kStandardPalette[4];
inline constexpr COLORREF kPurple = kStandardPalette[5];
inline constexpr COLORREF kTeal = kStandardPalette[6];
inline constexpr COLORREF kSilver = kStandardPalette[7];  // light grey
inline constexpr COLORREF kGray = kStandardPalette[8];    // dark grey
inline constexpr COLORREF kRed = kStandardPalette[9];
inline constexpr COLORREF kLime = kStandardPalette[10];
inline constexpr COLORREF kYellow = kStandardPalette[11];
inline constexpr COLORREF kBlue = kStandardPalette[12];
inline constexpr COLORREF kFuchsia = kStandardPalette[13];
inline constexpr COLORREF kAqua = kStandardPalette[14];
inline constexpr COLORREF kWhite = kStandardPalette[15];

// The palette index of a colour, or -1 when the colour is not in the palette.
constexpr int StandardPaletteIndex(COLORREF colour) {
    for (std::size_t i = 0; i < kStandardPalette.size(); ++i) {
        if (kStandardPalette[i] == colour) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace platform
