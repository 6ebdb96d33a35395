#pragma once

// Sets of pixels as lists of rectangles, kept in the one normal form every window system uses for
// its regions: bands from top to bottom, each a row of rectangles of the same top and bottom from
// left to right, no two touching in a band, and no two bands with the same rectangles that touch.
// In that form a region has one list whatever rectangles it was made of, so its kind (empty, one
// rectangle, more) and its rectangles answer the same on every system.

#include <cstdint>
#include <vector>

#include "platform/regions.h"

namespace platform {

// Regions are kept within +-2^29 so that no arithmetic on them, here or in the window system,
// can overflow.
constexpr std::int64_t kRegionCoordinateLimit = 1 << 29;

constexpr bool InRegionRange(std::int64_t v) {
    return v >= -kRegionCoordinateLimit && v <= kRegionCoordinateLimit;
}

// The pixels of all the rectangles in the normal form; rectangles with no pixels add nothing.
std::vector<Rect> NormalizedRects(std::vector<Rect> rects);

// The pixels in both lists (the result is normal when both lists are).
std::vector<Rect> IntersectedRects(const std::vector<Rect>& a, const std::vector<Rect>& b);

// Empty, Simple or Complex for a list in the normal form.
RegionKind KindOfRects(const std::vector<Rect>& rects);

// The smallest rectangle holding them all; all zero for none.
Rect BoundingRect(const std::vector<Rect>& rects);

// Whether pixel (x, y) lies in one of the rectangles (right and bottom exclusive).
bool RectsContain(const std::vector<Rect>& rects, int x, int y);

// Whether the rectangle moved by (dx, dy) stays within range.
bool OffsetStaysInRange(const Rect& box, int dx, int dy);

}  // namespace platform
