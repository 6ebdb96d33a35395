#include <gtest/gtest.h>

#include "platform/handles.h"
#include "platform/standard_palette.h"
#include "shell/icons.h"

namespace {

using platform::Rgb;

TEST(Icons, AreThirtyTwoSquareInTheSixteenStandardColours) {
    for (const platform::Image& icon : {shell::ProgramIcon(), shell::Form1Icon()}) {
        ASSERT_EQ(icon.width, 32);
        ASSERT_EQ(icon.height, 32);
        ASSERT_EQ(icon.pixels.size(), 32u * 32u);
        for (const platform::Color c : icon.pixels) {
            EXPECT_NE(platform::StandardPaletteIndex(c), -1) << std::hex << c;
        }
    }
}

TEST(Icons, StandardPaletteIsTheUsualOne) {
    // The piece images and the icons name their colours through the palette; these are the
    // values the pictures must show.
    const struct {
        platform::Color named;
        platform::Color want;
        int index;
    } kColours[] = {
        {platform::kBlack, Rgb(0, 0, 0), 0},      {platform::kMaroon, Rgb(128, 0, 0), 1},
        {platform::kGreen, Rgb(0, 128, 0), 2},    {platform::kOlive, Rgb(128, 128, 0), 3},
        {platform::kNavy, Rgb(0, 0, 128), 4},     {platform::kPurple, Rgb(128, 0, 128), 5},
        {platform::kTeal, Rgb(0, 128, 128), 6},   {platform::kSilver, Rgb(192, 192, 192), 7},
        {platform::kGray, Rgb(128, 128, 128), 8}, {platform::kRed, Rgb(255, 0, 0), 9},
        {platform::kLime, Rgb(0, 255, 0), 10},    {platform::kYellow, Rgb(255, 255, 0), 11},
        {platform::kBlue, Rgb(0, 0, 255), 12},    {platform::kFuchsia, Rgb(255, 0, 255), 13},
        {platform::kAqua, Rgb(0, 255, 255), 14},  {platform::kWhite, Rgb(255, 255, 255), 15},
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
        platform::Color colour;
    } const pixels[] = {
        {0, 0, Rgb(0, 255, 0)},  // the bright frame
        {31, 31, Rgb(0, 255, 0)},
        {0, 16, Rgb(0, 255, 0)},
        {1, 1, Rgb(0, 128, 0)},  // the dark-green field
        {30, 30, Rgb(0, 128, 0)},
        {15, 0, Rgb(255, 0, 0)},      // the card back breaks through the top of the frame
        {13, 1, Rgb(255, 255, 255)},  // its white pattern
        {15, 6, Rgb(255, 255, 0)},    // the bet bar: yellow over olive
        {15, 7, Rgb(128, 128, 0)},
        {3, 8, Rgb(192, 192, 192)},  // the left column's silver edge
        {6, 9, Rgb(0, 0, 0)},        // the black A's apex
        {5, 10, Rgb(0, 0, 0)},
        {14, 15, Rgb(255, 0, 0)},  // the middle column's red 7
        {23, 9, Rgb(255, 0, 0)},   // the right column's red 2
        {6, 29, Rgb(0, 0, 0)},     // the stem of the spade
    };
    for (const Pixel& p : pixels) {
        EXPECT_EQ(icon.At(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
}

TEST(Icons, MainWindowIconIsAMaroonFrameOnBlack) {
    const platform::Image icon = shell::Form1Icon();
    EXPECT_EQ(icon.At(0, 0), Rgb(0, 0, 0));
    EXPECT_EQ(icon.At(1, 1), Rgb(128, 0, 0));
    EXPECT_EQ(icon.At(2, 2), Rgb(255, 0, 0));
    EXPECT_EQ(icon.At(16, 16), Rgb(0, 0, 0));
    EXPECT_EQ(icon.At(11, 14), Rgb(255, 255, 255));
    EXPECT_EQ(icon.At(20, 16), Rgb(255, 255, 255));
}

}  // namespace
