#pragma once

#include <cstdint>
#include <vector>

#include "platform/image.h"

namespace shell {

// The two resources that make a Windows executable's icon, written from an image in the
// standard 16 colours: the icon image (resource type RT_ICON: a 4-bit bitmap with the palette and
// an all-opaque mask) and the icon group (RT_GROUP_ICON) that names it by its resource number.
// The resource script links them into the executable as icon group 1 and icon image 30001.
inline constexpr std::uint16_t kIconImageId = 30001;
inline constexpr std::uint16_t kIconGroupId = 1;

// Colours outside the standard palette are written as index 0 (black).
std::vector<std::uint8_t> IconImageResource(const platform::Image& image);
std::vector<std::uint8_t> IconGroupResource(const platform::Image& image, std::uint16_t imageId,
                                            std::uint32_t imageBytes);

}  // namespace shell
