// What makes an image drawable: every call that draws, shows or saves one asks the same.

#include <gtest/gtest.h>

#include <vector>

#include "platform/image.h"

namespace {

TEST(Image, WellFormedWithAColourForEachOfItsPixels) {
    struct Case {
        const char* what;
        platform::Image image;
        bool wellFormed;
    };
    const std::vector<platform::COLORREF> four(4, platform::Rgb(1, 2, 3));
    const Case cases[] = {
        {"2 x 2 with four colours", {2, 2, four}, true},
        {"1 x 4 with four colours", {1, 4, four}, true},
        {"2 x 2 with three", {2, 2, {1, 2, 3}}, false},
        {"2 x 2 with five", {2, 2, {1, 2, 3, 4, 5}}, false},
        {"no pixels", {0, 0, {}}, false},
        {"no width", {0, 4, four}, false},
        {"a negative size", {-2, -2, four}, false},
        {"a size whose product overflows", {65536, 65536, {}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.image.WellFormed(), c.wellFormed) << c.what;
    }
}

}  // namespace
