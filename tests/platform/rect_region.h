#pragma once

// Rectangles and regions for the tests of the runtime's shapes.

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/regions.h"

namespace platform_test {

inline bool SameRects(const std::vector<platform::Rect>& a, const std::vector<platform::Rect>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& p, const auto& q) {
        return p.left == q.left && p.top == q.top && p.right == q.right && p.bottom == q.bottom;
    });
}

// A region of one rectangle, made from its record as the program makes its pieces.
inline platform::RegionHandle RectRegion(platform::Rect r) {
    platform::RegionData data{};
    data.rdh = {sizeof(platform::RegionDataHeader), platform::kRegionDataRectangles, 1,
                sizeof(platform::Rect), r};
    std::memcpy(data.Buffer, &r, sizeof r);
    return platform::ExtCreateRegion(nullptr, sizeof data.rdh + sizeof r, &data);
}

}  // namespace platform_test
