#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <utility>

#include "platform/backend/surface_present.h"
#include "platform/gdi_objects.h"
#include "platform/rect_list.h"

namespace platform::backend {
namespace {

constexpr Color kColourBits = 0x00FFFFFF;

// Calls `plot` for each pixel of the one-pixel line from (x1, y1) to (x2, y2), both ends
// included: Bresenham's walk in 64 bits, so that far-off ends cannot overflow.
template <typename Plot>
void WalkLine(int x1, int y1, int x2, int y2, Plot&& plot) {
    std::int64_t x = x1;
    std::int64_t y = y1;
    const std::int64_t dx = std::abs(std::int64_t{x2} - x1);
    const std::int64_t dy = -std::abs(std::int64_t{y2} - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    std::int64_t error = dx + dy;
    const std::int64_t steps = std::max(dx, -dy);
    for (std::int64_t i = 0; i <= steps; ++i) {
        plot(x, y);
        const std::int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

bool OnImage(const Image& image, std::int64_t x, std::int64_t y) {
    return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

void SetPixel(Image& image, std::int64_t x, std::int64_t y, Color colour) {
    image.pixels[static_cast<std::size_t>(y * image.width + x)] = colour & kColourBits;
}

// Paints a line control's line over the image; only the image's edges cut it.
void PutLine(Image& image, const PixelSurface::Line& line) {
    const int width = std::max(line.width, 1);
    if (line.y1 == line.y2 || line.x1 == line.x2) {
        const bool across = line.y1 == line.y2;
        const std::int64_t left = std::min(line.x1, line.x2);
        const std::int64_t top = std::min(line.y1, line.y2);
        const std::int64_t right =
            across ? std::int64_t{std::max(line.x1, line.x2)} + 1 : left + width;
        const std::int64_t bottom =
            across ? top + width : std::int64_t{std::max(line.y1, line.y2)} + 1;
        for (std::int64_t y = std::max<std::int64_t>(top, 0);
             y < std::min<std::int64_t>(bottom, image.height); ++y) {
            for (std::int64_t x = std::max<std::int64_t>(left, 0);
                 x < std::min<std::int64_t>(right, image.width); ++x) {
                SetPixel(image, x, y, line.colour);
            }
        }
        return;
    }
    // Side by side across the line's run: below a line that runs more across than down, to the
    // right of one that runs more down.
    const bool mostlyAcross =
        std::abs(std::int64_t{line.x2} - line.x1) >= std::abs(std::int64_t{line.y2} - line.y1);
    for (int offset = 0; offset < width; ++offset) {
        const int ox = mostlyAcross ? 0 : offset;
        const int oy = mostlyAcross ? offset : 0;
        WalkLine(line.x1, line.y1, line.x2, line.y2, [&](std::int64_t x, std::int64_t y) {
            if (OnImage(image, x + ox, y + oy)) {
                SetPixel(image, x + ox, y + oy, line.colour);
            }
        });
    }
}

}  // namespace

PixelSurface::PixelSurface() {
    GdiObjects& t = Gdi();
    if (t.stockWhite == BrushHandle{}) {
        t.stockWhite = t.brushes.Add(BrushObject{Rgb(255, 255, 255), true});
    }
    brush = t.stockWhite;
    hdc_ = t.deviceContexts.Add(this);
}

PixelSurface::~PixelSurface() {
    Gdi().deviceContexts.Remove(hdc_);
}

void PixelSurface::Fit(int width, int height, Color fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == image_.width && height == image_.height) {
        return;
    }
    Image fitted;
    try {
        fitted.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                             fill & kColourBits);
    } catch (const std::bad_alloc&) {
        return;  // out of memory: the old image stays
    } catch (const std::length_error&) {
        return;  // more than this process can address: the same
    }
    fitted.width = width;
    fitted.height = height;
    const int rows = std::min(height, image_.height);
    const int columns = std::min(width, image_.width);
    for (int y = 0; y < rows; ++y) {
        std::copy_n(image_.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image_.width, columns,
                    fitted.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    image_ = std::move(fitted);
    Drawn();
}

void PixelSurface::Fill(Color colour) {
    std::fill(image_.pixels.begin(), image_.pixels.end(), colour & kColourBits);
    Drawn();
}

const Image& PixelSurface::image() const {
    if (lines_.empty()) {
        return image_;
    }
    if (!composed_) {
        shown_ = image_;
        for (const auto& [owner, line] : lines_) {
            PutLine(shown_, line);
        }
        composed_ = true;
    }
    return shown_;
}

void PixelSurface::SetLine(const void* owner, const Line& line) {
    const auto kept = std::find_if(lines_.begin(), lines_.end(),
                                   [owner](const auto& entry) { return entry.first == owner; });
    if (kept != lines_.end()) {
        kept->second = line;
    } else {
        lines_.emplace_back(owner, line);
    }
    composed_ = false;
}

void PixelSurface::RemoveLine(const void* owner) {
    lines_.erase(std::remove_if(lines_.begin(), lines_.end(),
                                [owner](const auto& entry) { return entry.first == owner; }),
                 lines_.end());
    composed_ = false;
    if (lines_.empty()) {
        shown_ = {};
    }
}

std::vector<Rect> PixelSurface::Drawable(const Rect& area) const {
    std::vector<Rect> parts = IntersectedRects({area}, {Rect{0, 0, image_.width, image_.height}});
    return clipped_ ? IntersectedRects(parts, clip_) : parts;
}

void PixelSurface::Paint(const Image& picture, std::int64_t x, std::int64_t y) {
    if (!picture.WellFormed()) {
        return;
    }
    // Cut to the image first, in 64 bits: a far-off corner or a large picture cannot overflow.
    const Rect onImage{
        static_cast<std::int32_t>(std::clamp<std::int64_t>(x, 0, image_.width)),
        static_cast<std::int32_t>(std::clamp<std::int64_t>(y, 0, image_.height)),
        static_cast<std::int32_t>(std::clamp<std::int64_t>(x + picture.width, 0, image_.width)),
        static_cast<std::int32_t>(std::clamp<std::int64_t>(y + picture.height, 0, image_.height))};
    for (const Rect& r : Drawable(onImage)) {
        for (int row = r.top; row < r.bottom; ++row) {
            const auto from = picture.pixels.begin() +
                              static_cast<std::ptrdiff_t>((row - y) * picture.width + (r.left - x));
            const auto to =
                image_.pixels.begin() + static_cast<std::ptrdiff_t>(row) * image_.width + r.left;
            std::transform(from, from + (r.right - r.left), to,
                           [](Color c) { return c & kColourBits; });
        }
    }
    Drawn();
}

void PixelSurface::FillRects(const std::vector<Rect>& rects, Color colour) {
    for (const Rect& area : rects) {
        for (const Rect& r : Drawable(area)) {
            for (int row = r.top; row < r.bottom; ++row) {
                const auto start =
                    image_.pixels.begin() + static_cast<std::ptrdiff_t>(row) * image_.width;
                std::fill(start + r.left, start + r.right, colour & kColourBits);
            }
        }
    }
    Drawn();
}

void PixelSurface::Outline(const Rect& box, Color colour) {
    if (box.right <= box.left || box.bottom <= box.top) {
        return;
    }
    FillRects({{box.left, box.top, box.right, box.top + 1},
               {box.left, box.bottom - 1, box.right, box.bottom},
               {box.left, box.top, box.left + 1, box.bottom},
               {box.right - 1, box.top, box.right, box.bottom}},
              colour);
}

void PixelSurface::DrawLine(int x1, int y1, int x2, int y2, Color colour) {
    WalkLine(x1, y1, x2, y2, [&](std::int64_t x, std::int64_t y) {
        if (OnImage(image_, x, y) &&
            (!clipped_ || RectsContain(clip_, static_cast<int>(x), static_cast<int>(y)))) {
            SetPixel(image_, x, y, colour);
        }
    });
    Drawn();
}

}  // namespace platform::backend
