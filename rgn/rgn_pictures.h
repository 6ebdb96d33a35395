#pragma once

// The piece images: image i is what piece i shows, green felt outside the piece's rectangle.

#include <array>

#include "platform/image.h"

namespace frm_RGN_Picture {

// Image of piece `index` (0..37), built on first use. Any other index gives an empty image.
const platform::Image& pPicture(int index);

// The standard 16-colour palette every piece image is drawn in.
const std::array<platform::COLORREF, 16>& Palette();

// The colour of the table felt, which no piece shows.
inline constexpr platform::COLORREF FeltGreen = platform::RGB(0, 128, 0);

}  // namespace frm_RGN_Picture
