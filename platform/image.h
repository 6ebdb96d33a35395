#pragma once

#include <vector>

#include "platform/handles.h"

namespace platform {

// A bitmap held by the program: the pixels of an image control, a piece or an icon.
// Row-major, width * height colours, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

}  // namespace platform
