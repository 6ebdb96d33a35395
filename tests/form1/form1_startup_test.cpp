// Start-up from the settings file: where the window opens and with how many points.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/screen.h"
#include "rgn/rgn_user_function.h"
#include "tests/support/form1_fixture.h"

namespace {

struct StartupCase {
    const char* name;
    const char* settings;  // the file's contents; nullptr: no file at all
    std::int32_t points;
    bool centred;
    int left = 0;  // twips, when not centred
    int top = 0;
};

void PrintTo(const StartupCase& c, std::ostream* os) {
    *os << c.name;
}

class Form1Startup : public testsupport::Form1Fixture,
                     public ::testing::WithParamInterface<StartupCase> {};

TEST_P(Form1Startup, PlacesTheWindowAndRestoresThePoints) {
    const StartupCase& c = GetParam();
    if (c.settings) {
        WriteSettings(c.settings);
    }
    auto& f = Start(false);
    EXPECT_EQ(f.table().state.Ppoint, c.points);
    EXPECT_EQ(f.Picture2().ToolTipText(), std::to_string(c.points) + "Pt.");
    EXPECT_EQ(f.form().Width(), 480);
    EXPECT_EQ(f.form().Height(), 480);
    int left = c.left;
    int top = c.top;
    if (c.centred) {
        const int tppX = platform::TwipsPerPixelX();
        const int tppY = platform::TwipsPerPixelY();
        left = static_cast<int>(std::nearbyint((platform::ScreenWidthTwips() - 480) / 2.0 / tppX)) *
               tppX;
        top = static_cast<int>(
                  std::nearbyint((mod_RGN_UserFunction::FullScreenHeight() - 480) / 2.0 / tppY)) *
              tppY;
    }
    EXPECT_EQ(f.form().Left(), left);
    EXPECT_EQ(f.form().Top(), top);
    // Start-up ends in betting with the opening cards dealt.
    EXPECT_EQ(f.table().state.Pphase, "bet");
    EXPECT_EQ(f.table().state.Pnext, 4);
    EXPECT_EQ(f.Timer1().Interval(), 1000);  // one card a second
}

INSTANTIATE_TEST_SUITE_P(
    Settings, Form1Startup,
    ::testing::Values(
        StartupCase{"NoFile", nullptr, 20, true},
        StartupCase{"StoredPositionAndPoints", "[Data]\r\nX=1500\r\nY=3000\r\nPOINT=57\r\n", 57,
                    false, 1500, 3000},
        StartupCase{"PointsZero", "[Data]\r\nPOINT=0\r\n", 20, true},
        StartupCase{"PointsNegative", "[Data]\r\nPOINT=-5\r\n", 20, true},
        StartupCase{"PointsEmpty", "[Data]\r\nPOINT=\r\n", 20, true},
        StartupCase{"PointsLetters", "[Data]\r\nPOINT=lots\r\n", 20, true},
        StartupCase{"PointsHalfRoundsDown", "[Data]\r\nPOINT=2.5\r\n", 2, true},
        StartupCase{"PointsHalfRoundsUp", "[Data]\r\nPOINT=3.5\r\n", 4, true},
        StartupCase{"PointsBeyond32Bits", "[Data]\r\nPOINT=1e12\r\n", 2147483647, true},
        StartupCase{"XWithoutY", "[Data]\r\nX=100\r\n", 20, false, 105, 0},
        StartupCase{"OffScreen", "[Data]\r\nX=-90000\r\nY=300\r\n", 20, true},
        StartupCase{"PartlyOffScreenIsKept", "[Data]\r\nX=-300\r\nY=-45\r\n", 20, false, -300, -45},
        StartupCase{"PositionNotFinite", "[Data]\r\nX=1e400\r\nY=0\r\n", 20, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
