#pragma once

// The checks every backend makes on a region record before a region is made from it. The system's
// own function is not trusted with them: some implementations accept records whose counts do not
// fit their bytes, or inverted rectangles.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/regions.h"

namespace platform {

// Regions are kept within +-2^29 so that no arithmetic on them, here or in the window system,
// can overflow.
constexpr std::int64_t kRegionCoordinateLimit = 1 << 29;

constexpr bool InRegionRange(std::int64_t v) {
    return v >= -kRegionCoordinateLimit && v <= kRegionCoordinateLimit;
}

// The rectangles of the first `count` bytes of `data`, or nothing when ExtCreateRegion must refuse
// them (see regions.h). Rectangles with no pixels are kept; the caller drops them.
std::optional<std::vector<Rect>> RegionRecordRects(const WorldTransform* transform,
                                                   std::uint32_t count, const RegionData* data);

// Whether pixel (x, y) lies in one of the rectangles (right and bottom exclusive).
bool RectsContain(const std::vector<Rect>& rects, int x, int y);

// Whether the bounding box (left, top, right, bottom) moved by (dx, dy) stays within range.
bool OffsetStaysInRange(const Rect& box, int dx, int dy);

}  // namespace platform
