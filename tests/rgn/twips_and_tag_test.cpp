// Twips/pixel arithmetic and the canvas's Tag text.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/screen.h"
#include "rgn/canvas_tag.h"
#include "rgn/rgn_user_function.h"
#include "rgn/twips_arithmetic.h"

namespace {

TEST(TwipsArithmetic, DividesTowardZeroAndSaturatesProducts) {
    struct Case {
        int value, factor, pixels, twips;
    };
    const Case cases[] = {
        {120, 15, 8, 1800},
        {-120, 15, -8, -1800},
        {29, 15, 1, 435},
        {-7, 15, 0, -105},
        {25, 15, 1, 375},
        {0, 15, 0, 0},
        {14, 15, 0, 210},
        {-15, 15, -1, -225},
        {INT_MAX, 15, 143165576, INT_MAX},
        {INT_MIN, 15, -143165576, INT_MIN},
        {INT_MIN, 1, INT_MIN, INT_MIN},
        {100, 0, 100, 100},
        {INT_MIN, -1, INT_MIN, INT_MIN},  // a broken factor counts as 1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rgn::TwipsToPixels(c.value, c.factor), c.pixels) << c.value << " / " << c.factor;
        EXPECT_EQ(rgn::PixelsToTwips(c.value, c.factor), c.twips) << c.value << " * " << c.factor;
    }
    EXPECT_EQ(rgn::SnapTwips(25, 15), 15);
    EXPECT_EQ(rgn::SnapTwips(-29, 15), -15);
    EXPECT_EQ(rgn::SnapTwips(INT_MAX, 15), 143165576 * 15);
}

TEST(TwipsArithmetic, FacadeUsesTheScreensFactors) {
    ASSERT_EQ(platform::TwipsPerPixelX(), 15);  // 96 dpi on the test platform
    ASSERT_EQ(platform::TwipsPerPixelY(), 15);
    EXPECT_EQ(mod_RGN_UserFunction::TwipToPixelX(-120), -8);
    EXPECT_EQ(mod_RGN_UserFunction::TwipToPixelY(29), 1);
    EXPECT_EQ(mod_RGN_UserFunction::PixelToTwipX(32), 480);
    EXPECT_EQ(mod_RGN_UserFunction::PixelToTwipY(INT_MIN), INT_MIN);
    const int full = platform::GetSystemMetrics(platform::SystemMetric::FullScreenClientHeight) +
                     platform::GetSystemMetrics(platform::SystemMetric::CaptionHeight);
    EXPECT_EQ(mod_RGN_UserFunction::FullScreenHeight(), 15 * full);
}

TEST(CanvasTag, ReadsBothFieldsAsNumbers) {
    struct Case {
        std::string text;
        platform::RegionHandle region;
        int mode;
        std::string modeText;
    };
    const Case cases[] = {
        {"0,1", platform::RegionHandle{0}, 1, "1"},
        {"65540,1", platform::RegionHandle{65540}, 1, "1"},
        {" 12 , 2", platform::RegionHandle{12}, 2, " 2"},
        {"7,", platform::RegionHandle{7}, 0, ""},
        {"", platform::RegionHandle{0}, 0, ""},
        {"abc", platform::RegionHandle{0}, 0, ""},       // never prepared: no comma
        {"123", platform::RegionHandle{0}, 0, ""},       // no comma: nothing trusted
        {"-5,-3", platform::RegionHandle{0}, -3, "-3"},  // no negative handles
        {"x,y", platform::RegionHandle{0}, 0, "y"},
        {"1,2,3", platform::RegionHandle{1}, 2, "2,3"},  // split at the first comma
        {"99999999999999999999999,1", platform::RegionHandle{0}, 1, "1"},
        {"0,99999999999", platform::RegionHandle{0}, INT_MAX, "99999999999"},
        {"0,-99999999999", platform::RegionHandle{0}, INT_MIN, "-99999999999"},
    };
    for (const Case& c : cases) {
        const rgn::CanvasTag tag = rgn::ReadCanvasTag(c.text);
        EXPECT_EQ(tag.region, c.region) << c.text;
        EXPECT_EQ(rgn::CanvasModeNumber(tag.mode), c.mode) << c.text;
        EXPECT_EQ(tag.modeText, c.modeText) << c.text;
    }
    EXPECT_EQ(rgn::WriteCanvasTag(platform::RegionHandle{65540}, "1"), "65540,1");
}

}  // namespace
