/*
 * Checks how stored settings text becomes usable startup values. NumericValue reads the number a
 * text begins with, RestoredPoints makes a whole points figure from a text, and StartupPosition
 * turns two stored coordinates into a window position or falls back to a centred one. OneScreen
 * supplies the monitor layout for the position tests, at 15 twips to the pixel.
 */
#include "view/startup_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "view/numeric_value.h"

namespace view {
namespace {

// Reading stops at the first character that cannot extend the number: 1e gives 1 because its
// exponent has no digits, and 0x10 gives the 0 before the x. The word inf reads as 0, yet the
// overflowing 1e400 does become infinity.
TEST(NumericValue, ReadsTheNumberATextStartsWith) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"", 0},       {"   ", 0},    {"abc", 0},  {"12", 12},  {"  -45", -45},
        {"+7", 7},     {"2.5", 2.5},  {".5", 0.5}, {"3.", 3},   {"1200x", 1200},
        {"1e3", 1000}, {"1e", 1},     {"-", 0},    {"inf", 0},  {"nan", 0},
        {"0x10", 0},   {"\t 9 9", 9}, {"1,5", 1},  {"-0.0", 0}, {"1e-400", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumericValue(c.text), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(NumericValue("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(NumericValue("-1e400"), -std::numeric_limits<double>::infinity());
}

// The fallback is decided on the rounded value, and halves go to the even neighbour: 2.5 gives 2
// and 3.5 gives 4. So 0.4 rounds to 0 and becomes 20, while 0.6 becomes 1.
TEST(RestoredPoints, FallsBackTo20AndStaysInsideTheRange) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"0", 20},
        {"-5", 20},
        {"", 20},
        {"letters", 20},
        {"2.5", 2},
        {"3.5", 4},
        {"0.4", 20},
        {"0.6", 1},
        {"57", 57},
        {"  31 ", 31},
        {"1e999", std::numeric_limits<std::int32_t>::max()},
        {"2147483647", 2147483647},
        {"99999999999", 2147483647},
        {"-99999999999", 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RestoredPoints(c.text), c.expected) << '"' << c.text << '"';
    }
}

ScreenGeometry OneScreen() {
    ScreenGeometry g;
    g.screens = {{0, 0, 1024, 768}};
    g.screenWidthTwips = 1024 * 15;
    g.fullScreenHeight = (768 - 24 - 19 + 19) * 15;  // work area less caption, plus one caption
    return g;
}

TEST(StartupPosition, StoredPositionOrCentred) {
    const ScreenGeometry g = OneScreen();
    // The window is 480 twips (32 pixels) each way, so centred means left 7440 and top 5340, from
    // (15360 - 480) / 2 and (11160 - 480) / 2.
    const WindowPosition centred{(1024 * 15 - 480) / 2.0, (g.fullScreenHeight - 480) / 2.0};
    struct Case {
        const char* name;
        std::string x;
        // No value means nothing was stored and centres the window; an empty string reads as 0.
        std::optional<std::string> y;
        WindowPosition expected;
    };
    // Visibility is judged in whole pixels: -479 / 15 rounds to -32, which leaves none of the 32
    // columns on screen, while -472 / 15 rounds to -31 and leaves one. A kept position comes back
    // in its stored twips, unrounded.
    const Case cases[] = {
        {"no file: centred", "", std::nullopt, centred},
        {"X 100 with Y missing: top edge 0", "100", "", {100, 0}},
        {"both stored", "1500", "3000", {1500, 3000}},
        {"partly left of the screen is kept", "-300", "-45", {-300, -45}},
        {"one pixel still on screen is kept", "-465", "0", {-465, 0}},
        {"wholly left of the screen: centred", "-480", "0", centred},
        {"-479 twips round to x = -32: centred", "-479", "0", centred},
        {"-472 twips round to x = -31: kept", "-472", "0", {-472, 0}},
        {"11513 twips round to y = 768, below the screen: centred", "0", "11513", centred},
        {"11512 twips round to y = 767: kept", "0", "11512", {0, 11512}},
        {"wholly below the screen: centred", "0", "11520", centred},
        {"far away: centred", "1e30", "5", centred},
        {"not a finite number: centred", "1e400", "5", centred},
        {"letters in X read as 0", "abc", "15", {0, 15}},
    };
    for (const Case& c : cases) {
        const WindowPosition p = StartupPosition(c.x, c.y, g);
        EXPECT_EQ(p.left, c.expected.left) << c.name;
        EXPECT_EQ(p.top, c.expected.top) << c.name;
    }
}

TEST(StartupPosition, ASecondScreenKeepsAPositionOutsideTheFirst) {
    ScreenGeometry g = OneScreen();
    g.screens.push_back({1024, 0, 800, 600});
    const WindowPosition p = StartupPosition("24000", "300", g);  // pixel 1600 lies on screen two
    EXPECT_EQ(p.left, 24000);
    g.screens.pop_back();  // the second monitor was unplugged
    // The one remaining screen ends at 15360 twips, so the same stored text no longer counts as
    // visible.
    EXPECT_NE(StartupPosition("24000", "300", g).left, 24000);
}

}  // namespace
}  // namespace view
