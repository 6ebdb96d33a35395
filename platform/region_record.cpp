#include "platform/region_record.h"

#include <algorithm>
#include <cstring>

namespace platform {

std::optional<std::vector<Rect>> RegionRecordRects(const WorldTransform* transform,
                                                   std::uint32_t count, const RegionData* data) {
    if (transform &&
        (transform->eM11 != 1.0f || transform->eM12 != 0.0f || transform->eM21 != 0.0f ||
         transform->eM22 != 1.0f || transform->eDx != 0.0f || transform->eDy != 0.0f)) {
        return std::nullopt;
    }
    if (!data || count < sizeof(RegionDataHeader) || count > sizeof(RegionData)) {
        return std::nullopt;
    }
    // Copied out rather than read in place: the caller's bytes need no particular alignment.
    RegionDataHeader header;
    std::memcpy(&header, data, sizeof header);
    const std::uint64_t rectBytes = std::uint64_t{header.nCount} * sizeof(Rect);
    if (header.dwSize != sizeof(RegionDataHeader) || header.iType != kRegionDataRectangles ||
        rectBytes > header.nRgnSize || sizeof(RegionDataHeader) + rectBytes > count) {
        return std::nullopt;
    }
    std::vector<Rect> rects;
    rects.reserve(header.nCount);
    const char* buffer = reinterpret_cast<const char*>(data) + sizeof(RegionDataHeader);
    for (std::uint32_t i = 0; i < header.nCount; ++i) {
        Rect r;
        std::memcpy(&r, buffer + i * sizeof(Rect), sizeof r);
        if (r.right < r.left || r.bottom < r.top || !InRegionRange(r.left) ||
            !InRegionRange(r.top) || !InRegionRange(r.right) || !InRegionRange(r.bottom)) {
            return std::nullopt;
        }
        rects.push_back(r);
    }
    return rects;
}

bool OffsetStaysInRange(const Rect& box, int dx, int dy) {
    return InRegionRange(std::int64_t{box.left} + dx) &&
           InRegionRange(std::int64_t{box.top} + dy) &&
           InRegionRange(std::int64_t{box.right} + dx) &&
           InRegionRange(std::int64_t{box.bottom} + dy);
}

bool RectsContain(const std::vector<Rect>& rects, int x, int y) {
    return std::any_of(rects.begin(), rects.end(), [x, y](const Rect& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

}  // namespace platform
