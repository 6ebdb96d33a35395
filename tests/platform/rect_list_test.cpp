// Rectangle lists in their one normal form: whatever rectangles a region is made of, its list,
// and so its kind, comes out the same.

#include "platform/rect_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "tests/platform/rect_region.h"

namespace {

using platform::Rect;
using platform::RegionKind;
using platform_test::SameRects;

TEST(RectList, OneNormalFormWhateverTheRectanglesAndTheirOrder) {
    struct Case {
        const char* what;
        std::vector<Rect> given;
        std::vector<Rect> normal;
        RegionKind kind;
    };
    const Case cases[] = {
        {"nothing", {}, {}, RegionKind::Empty},
        {"rectangles with no pixels", {{0, 0, 0, 5}, {3, 3, 9, 3}}, {}, RegionKind::Empty},
        {"side by side, touching",
         {{2, 0, 4, 2}, {0, 0, 2, 2}},
         {{0, 0, 4, 2}},
         RegionKind::Simple},
        {"one above the other", {{0, 2, 3, 5}, {0, 0, 3, 2}}, {{0, 0, 3, 5}}, RegionKind::Simple},
        {"the same twice", {{1, 1, 2, 2}, {1, 1, 2, 2}}, {{1, 1, 2, 2}}, RegionKind::Simple},
        {"one inside another", {{0, 0, 9, 9}, {2, 2, 3, 3}}, {{0, 0, 9, 9}}, RegionKind::Simple},
        {"an L", {{0, 1, 1, 2}, {0, 0, 2, 1}}, {{0, 0, 2, 1}, {0, 1, 1, 2}}, RegionKind::Complex},
        {"overlapping squares",
         {{1, 1, 3, 3}, {0, 0, 2, 2}},
         {{0, 0, 2, 1}, {0, 1, 3, 2}, {1, 2, 3, 3}},
         RegionKind::Complex},
        {"apart in one band",
         {{5, 0, 6, 1}, {0, 0, 1, 1}},
         {{0, 0, 1, 1}, {5, 0, 6, 1}},
         RegionKind::Complex},
        {"equal bands with a gap between stay apart",
         {{0, 0, 1, 1}, {0, 2, 1, 3}},
         {{0, 0, 1, 1}, {0, 2, 1, 3}},
         RegionKind::Complex},
        // The top and bottom rows are alike but not neighbours: no band may reach over the hole.
        {"a ring",
         {{0, 0, 3, 1}, {0, 1, 1, 2}, {2, 1, 3, 2}, {0, 2, 3, 3}},
         {{0, 0, 3, 1}, {0, 1, 1, 2}, {2, 1, 3, 2}, {0, 2, 3, 3}},
         RegionKind::Complex},
        {"pieces of a card united one by one",
         {{1, 0, 9, 1}, {0, 1, 10, 13}, {1, 13, 9, 14}, {0, 5, 10, 6}},
         {{1, 0, 9, 1}, {0, 1, 10, 13}, {1, 13, 9, 14}},
         RegionKind::Complex},
    };
    for (const Case& c : cases) {
        const std::vector<Rect> normal = platform::NormalizedRects(c.given);
        EXPECT_TRUE(SameRects(normal, c.normal)) << c.what;
        EXPECT_EQ(platform::KindOfRects(normal), c.kind) << c.what;
        EXPECT_TRUE(SameRects(platform::NormalizedRects(normal), normal)) << c.what << ": again";
    }
}

TEST(RectList, IntersectionKeepsOnlyThePixelsOfBoth) {
    const std::vector<Rect> ring{{0, 0, 3, 1}, {0, 1, 1, 2}, {2, 1, 3, 2}, {0, 2, 3, 3}};
    EXPECT_TRUE(
        SameRects(platform::IntersectedRects(ring, {{1, 0, 3, 2}}), {{1, 0, 3, 1}, {2, 1, 3, 2}}));
    EXPECT_TRUE(platform::IntersectedRects(ring, {{1, 1, 2, 2}}).empty());  // the hole
    EXPECT_TRUE(platform::IntersectedRects(ring, {}).empty());
}

TEST(RectList, OffsetsStopAtTheCoordinateLimit) {
    constexpr int kLimit = 1 << 29;
    struct Case {
        Rect box;
        int dx;
        int dy;
        bool stays;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, kLimit - 1, 0, true},
        {{0, 0, 1, 1}, kLimit, 0, false},
        {{-kLimit, 0, 0, 1}, kLimit, 0, true},
        {{-kLimit, 0, 0, 1}, -1, 0, false},
        {{kLimit, kLimit, kLimit, kLimit}, INT_MAX, INT_MAX, false},  // no wrap-around
        {{-kLimit, -kLimit, -kLimit, -kLimit}, INT_MIN, INT_MIN, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::OffsetStaysInRange(c.box, c.dx, c.dy), c.stays)
            << c.box.left << " by " << c.dx << ", " << c.dy;
    }
}

}  // namespace
