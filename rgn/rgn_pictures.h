#pragma once

// The piece images: image i is what piece i shows, green felt outside the piece's rectangle.

#include "platform/image.h"
#include "platform/standard_palette.h"

namespace frm_RGN_Picture {

// Image of piece `index` (0..37), built on first use. Any other index gives an empty image.
const platform::Image& pPicture(int index);

// The colour of the table felt, which no piece shows. Every image is drawn in the standard
// 16-colour palette.
inline constexpr platform::Color FeltGreen = platform::kGreen;

}  // namespace frm_RGN_Picture
