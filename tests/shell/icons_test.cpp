#include <gtest/gtest.h>

#include "platform/handles.h"
#include "platform/standard_palette.h"
#include "shell/icons.h"

namespace {

using platform::RGB;

TEST(Icons, AreThirtyTwoSquareInTheSixteenStandardColours) {
    for (const platform::Image& icon : {shell::ProgramIcon(), shell::Form1Icon()}) {
        ASSERT_EQ(icon.width, 32);
        ASSERT_EQ(icon.height, 32);
        ASSERT_EQ(icon.pixels.size(), 32u * 32u);
        for (const platform::COLORREF c : icon.pixels) {
            EXPECT_NE(platform::StandardPaletteIndex(c), -1) << std::hex << c;
        }
    }
}

TEST(Icons, StandardPaletteIsTheUsualOne) {
    // The piece images and the icons name their colours through the palette; these are the
    // values the pictures must show.
    const struct {
        platform::COLORREF named;
        platform::COLORREF want;
        int index;
    } kColours[] = {
        {platform::kBlack, RGB(0, 0, 0), 0},      {platform::kMaroon, RGB(128, 0, 0), 1},
        {platform::kGreen, RGB(0, 128, 0), 2},    {platform::kOlive, RGB(128, 128, 0), 3},
        {platform::kNavy, RGB(0, 0, 128), 4},     {platform::kPurple, RGB(128, 0, 128), 5},
        {platform::kTeal, RGB(0, 128, 128), 6},   {platform::kSilver, RGB(192, 192, 192), 7},
        {platform::kGray, RGB(128, 128, 128), 8}, {platform::kRed, RGB(255, 0, 0), 9},
        {platform::kLime, RGB(0, 255, 0), 10},    {platform::kYellow, RGB(255, 255, 0), 11},
        {platform::kBlue, RGB(0, 0, 255), 12},    {platform::kFuchsia, RGB(255, 0, 255), 13},
        {platform::kAqua, RGB(0, 255, 255), 14},  {platform::kWhite, RGB(255, 255, 255), 15},
    };
    for (const auto& c : kColours) {
        EXPECT_EQ(c.named, c.want) << "entry " << c.index;
        EXPECT_EQ(platform::kStandardPalette[static_cast<std::size_t>(c.index)], c.want);
        EXPECT_EQ(platform::StandardPaletteIndex(c.want), c.index);
    }
}

TEST(Icons, ProgramIconShowsTheTableInMiniature) {
    const platform::Image icon = shell::ProgramIcon();
    struct Pixel {
        int x, y;
        platform::COLORREF colour;
    } const pixels[] = {
        {0, 0, RGB(0, 255, 0)},  // the bright frame
        {31, 31, RGB(0, 255, 0)},
        {0, 16, RGB(0, 255, 0)},
        {1, 1, RGB(0, 128, 0)},  // the dark-green field
        {30, 30, RGB(0, 128, 0)},
        {15, 0, RGB(255, 0, 0)},      // the card back breaks through the top of the frame
        {13, 1, RGB(255, 255, 255)},  // its white pattern
        {15, 6, RGB(255, 255, 0)},    // the bet bar: yellow over olive
        {15, 7, RGB(128, 128, 0)},
        {3, 8, RGB(192, 192, 192)},  // the left column's silver edge
        {6, 9, RGB(0, 0, 0)},        // the black A's apex
        {5, 10, RGB(0, 0, 0)},
        {14, 15, RGB(255, 0, 0)},  // the middle column's red 7
        {23, 9, RGB(255, 0, 0)},   // the right column's red 2
        {6, 29, RGB(0, 0, 0)},     // the stem of the spade
    };
    for (const Pixel& p : pixels) {
        EXPECT_EQ(icon.At(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
}

TEST(Icons, MainWindowIconIsAMaroonFrameOnBlack) {
    const platform::Image icon = shell::Form1Icon();
    EXPECT_EQ(icon.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(icon.At(1, 1), RGB(128, 0, 0));
    EXPECT_EQ(icon.At(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(icon.At(16, 16), RGB(0, 0, 0));
    EXPECT_EQ(icon.At(11, 14), RGB(255, 255, 255));
    EXPECT_EQ(icon.At(20, 16), RGB(255, 255, 255));
}

}  // namespace
