#pragma once

#include <string>

#include "platform/image.h"

namespace platform {

// Writes the image as a PNG file, each pixel enlarged to a `scale` × `scale` square (no
// smoothing, so pixel art stays sharp). Returns whether the file was written.
bool SavePng(const Image& image, const std::string& path, int scale = 1);

}  // namespace platform
