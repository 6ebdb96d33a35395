#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/handles.h"

namespace platform {

// A bitmap held by the program: the pixels of an image control, a piece or an icon.
// Row-major, width * height colours, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    // At least one pixel, and a colour for each: an image every call that draws it accepts. The
    // product is taken in 64 bits, where no two sizes can wrap round to the count of colours.
    bool WellFormed() const {
        return width > 0 && height > 0 &&
               static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) ==
                   pixels.size();
    }
    Color At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }

    bool operator==(const Image&) const = default;
};

}  // namespace platform
