#include "platform/region_record.h"

#include <algorithm>
#include <cstring>

namespace platform {

std::optional<std::vector<RECT>> RegionRecordRects(const XFORM* transform, std::uint32_t count,
                                                   const RGNDATA* data) {
    if (transform &&
        (transform->eM11 != 1.0f || transform->eM12 != 0.0f || transform->eM21 != 0.0f ||
         transform->eM22 != 1.0f || transform->eDx != 0.0f || transform->eDy != 0.0f)) {
        return std::nullopt;
    }
    if (!data || count < sizeof(RGNDATAHEADER) || count > sizeof(RGNDATA)) {
        return std::nullopt;
    }
    // Copied out rather than read in place: the caller's bytes need no particular alignment.
    RGNDATAHEADER header;
    std::memcpy(&header, data, sizeof header);
    const std::uint64_t rectBytes = std::uint64_t{header.nCount} * sizeof(RECT);
    if (header.dwSize != sizeof(RGNDATAHEADER) || header.iType != kRegionDataRectangles ||
        rectBytes > header.nRgnSize || sizeof(RGNDATAHEADER) + rectBytes > count) {
        return std::nullopt;
    }
    std::vector<RECT> rects;
    rects.reserve(header.nCount);
    const char* buffer = reinterpret_cast<const char*>(data) + sizeof(RGNDATAHEADER);
    for (std::uint32_t i = 0; i < header.nCount; ++i) {
        RECT r;
        std::memcpy(&r, buffer + i * sizeof(RECT), sizeof r);
        if (r.right < r.left || r.bottom < r.top || !InRegionRange(r.left) ||
            !InRegionRange(r.top) || !InRegionRange(r.right) || !InRegionRange(r.bottom)) {
            return std::nullopt;
        }
        rects.push_back(r);
    }
    return rects;
}

bool OffsetStaysInRange(const RECT& box, int dx, int dy) {
    return InRegionRange(std::int64_t{box.left} + dx) &&
           InRegionRange(std::int64_t{box.top} + dy) &&
           InRegionRange(std::int64_t{box.right} + dx) &&
           InRegionRange(std::int64_t{box.bottom} + dy);
}

bool RectsContain(const std::vector<RECT>& rects, int x, int y) {
    return std::any_of(rects.begin(), rects.end(), [x, y](const RECT& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

}  // namespace platform
