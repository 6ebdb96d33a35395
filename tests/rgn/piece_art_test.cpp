// The piece images checked against the pictures they must show.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "platform/standard_palette.h"
#include "rgn/rgn_data.h"
#include "rgn/rgn_pictures.h"

namespace {

using frm_RGN_Picture::FeltGreen;
using frm_RGN_Picture::pPicture;
using platform::Color;
// The colours by their palette names; the palette's values are checked with the palette.
using platform::kBlack;
using platform::kNavy;
using platform::kOlive;
using platform::kRed;
using platform::kWhite;
using platform::kYellow;
constexpr Color kLightGrey = platform::kSilver;
constexpr Color kDarkGrey = platform::kGray;

struct Box {
    int left, top, right, bottom;
    bool operator==(const Box&) const = default;
};

struct PieceSpec {
    int width, height;
    Box rect;
};

PieceSpec Expected(int piece) {
    if (piece <= 2) {
        return {11, 16, {1, 1, 4 + 3 * piece, 4}};
    }
    if (piece == 3) {
        return {11, 16, {1, 1, 10, 14}};
    }
    if (piece <= 7) {
        return {11, 16, {1, 8, 10, 14}};
    }
    if (piece <= 11) {
        return {32, 16, {5, 3, 27, 13}};
    }
    return {11, 16, {1, 1, 10, 8}};
}

// Drawings as they are laid out for review: several glyphs side by side, two blanks apart.
std::vector<std::string> Cut(const std::vector<std::string>& strip, int index, int width) {
    std::vector<std::string> grid;
    for (const std::string& row : strip) {
        grid.push_back(row.substr(static_cast<std::size_t>(index * (width + 2)),
                                  static_cast<std::size_t>(width)));
    }
    return grid;
}

// Checks that the image shows `grid` at (left, top): 'X' in `ink`, '.' in `paper`.
void ExpectGlyph(int piece, const std::vector<std::string>& grid, int left, int top, Color ink,
                 Color paper) {
    const platform::Image& image = pPicture(piece);
    for (std::size_t y = 0; y < grid.size(); ++y) {
        for (std::size_t x = 0; x < grid[y].size(); ++x) {
            const Color want = grid[y][x] == 'X' ? ink : paper;
            const int px = left + static_cast<int>(x);
            const int py = top + static_cast<int>(y);
            ASSERT_EQ(image.At(px, py), want)
                << "piece " << piece << " at (" << px << ", " << py << ")";
        }
    }
}

const std::vector<std::string> kRankStrip = {
    "..XX...  .XXXX..  .XXXX..  ...XX..  XXXXX..  .XXXX..  XXXXXX.  .XXXX..  .XXXX..  X..XX..  "
    "...XXX.  .XXXX..  .X..XX.",
    ".X..X..  X....X.  X....X.  ..X.X..  X......  X......  .....X.  X....X.  X....X.  X.X..X.  "
    "....X..  X....X.  .X.X...",
    ".X..X..  ....X..  ..XXX..  .X..X..  XXXXX..  XXXXX..  ....X..  .XXXX..  X....X.  X.X..X.  "
    "....X..  X....X.  .XX....",
    "XXXXXX.  ..XX...  .....X.  X...X..  .....X.  X....X.  ...X...  X....X.  .XXXX..  X.X..X.  "
    ".X..X..  X....X.  .XX....",
    "X....X.  .X.....  X....X.  XXXXXX.  .....X.  X....X.  ..X....  X....X.  ...X...  X.X..X.  "
    ".X..X..  X.XXXX.  .X.X...",
    "X....X.  XXXXXX.  .XXXX..  ....X..  XXXXX..  .XXXX..  ..X....  .XXXX..  ..X....  X..XX..  "
    "..XX...  .XXXXX.  .X..XX.",
};

const std::vector<std::string> kSuitStrip = {
    "...X...  ..XXX..  ...X...  ..X.X..",
    "..XXX..  .XXXXX.  ..XXX..  .XXXXX.",
    ".XXXXX.  .XXXXX.  .XXXXX.  .XXXXX.",
    ".XXXXX.  .X.X.X.  ..XXX..  ..XXX..",
};

const std::vector<std::string> kWordStrip = {
    ".X..........X.......  ....X...............  ...X............X...  ..........XX........",
    ".X.....XX...X...XX..  ....X.X.............  ...X...XX...XX..X...  .XX....XX.XX.XX.XX..",
    ".XXX..X..X.XXX.X....  ..XXX.X.X.XXX.X...X.  ...X..X..X.X...XXX..  .XX.XX.XX....XXXXXX.",
    ".X..X.X.XX..X...XX..  .X..X.XX.X..X.X.X.X.  ...X..X..X..XX..X...  .XX.XX.XX.XX.XX..XX.",
    ".X..X.XX....X.....X.  .X..X.X..X..X.X.X.X.  ...X..X..X....X.X...  .XXXXXXXX.XX.XX..XX.",
    ".XXX...XXX..XX.XXX..  ..XXX.X...XXX..X.X..  ...XX..XX..XXX..XX..  ..XX..XX..XX.XX..XX.",
};

class PieceArt : public testing::Test {
  protected:
    static void SetUpTestSuite() { mod_RGN_Data::LoadRGNData(); }
};

TEST_F(PieceArt, EveryImageIsFeltExactlyOutsideItsRectangle) {
    const auto& palette = platform::kStandardPalette;
    for (int piece = 0; piece < mod_RGN_Data::PieceCount; ++piece) {
        SCOPED_TRACE("piece " + std::to_string(piece));
        const platform::Image& image = pPicture(piece);
        const PieceSpec want = Expected(piece);
        ASSERT_EQ(image.width, want.width);
        ASSERT_EQ(image.height, want.height);
        ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(want.width * want.height));

        const auto& bound = mod_RGN_Data::RGNPieceData[static_cast<std::size_t>(piece)].rdh.rcBound;
        EXPECT_EQ((Box{bound.left, bound.top, bound.right, bound.bottom}), want.rect);

        Box drawn{image.width, image.height, 0, 0};
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Color c = image.At(x, y);
                EXPECT_NE(std::find(palette.begin(), palette.end(), c), palette.end())
                    << "not a palette colour at (" << x << ", " << y << ")";
                const bool inside = x >= want.rect.left && x < want.rect.right &&
                                    y >= want.rect.top && y < want.rect.bottom;
                EXPECT_EQ(c == FeltGreen, !inside) << "at (" << x << ", " << y << ")";
                if (c != FeltGreen) {
                    drawn = {std::min(drawn.left, x), std::min(drawn.top, y),
                             std::max(drawn.right, x + 1), std::max(drawn.bottom, y + 1)};
                }
            }
        }
        EXPECT_EQ(drawn, want.rect);
    }
}

TEST_F(PieceArt, BlackAndRedRanksDifferOnlyInInk) {
    for (int k = 0; k < 13; ++k) {
        const platform::Image& black = pPicture(12 + k);
        const platform::Image& red = pPicture(25 + k);
        ASSERT_EQ(black.width, red.width);
        ASSERT_EQ(black.height, red.height);
        int ink = 0;
        for (std::size_t i = 0; i < black.pixels.size(); ++i) {
            // The frame's right column is black on every card; glyph ink is the only difference.
            const bool glyph = black.pixels[i] == kBlack && red.pixels[i] == kRed;
            ink += glyph;
            EXPECT_TRUE(glyph || black.pixels[i] == red.pixels[i])
                << "rank " << k << " pixel " << i;
        }
        EXPECT_GT(ink, 0) << "rank " << k;
    }
}

TEST_F(PieceArt, RankAndSuitTogetherCoverTheCardBack) {
    const platform::Image& back = pPicture(3);
    for (int rank = 12; rank < 38; ++rank) {
        for (int suit = 4; suit < 8; ++suit) {
            for (int y = 0; y < back.height; ++y) {
                for (int x = 0; x < back.width; ++x) {
                    const bool r = pPicture(rank).At(x, y) != FeltGreen;
                    const bool s = pPicture(suit).At(x, y) != FeltGreen;
                    ASSERT_FALSE(r && s) << "overlap at (" << x << ", " << y << ")";
                    ASSERT_EQ(r || s, back.At(x, y) != FeltGreen)
                        << rank << "+" << suit << " at (" << x << ", " << y << ")";
                }
            }
        }
    }
}

TEST_F(PieceArt, RankGlyphsMatchTheirDrawings) {
    for (int k = 0; k < 13; ++k) {
        ExpectGlyph(12 + k, Cut(kRankStrip, k, 7), 2, 2, kBlack, kWhite);
        ExpectGlyph(25 + k, Cut(kRankStrip, k, 7), 2, 2, kRed, kWhite);
    }
}

TEST_F(PieceArt, SuitSymbolsMatchTheirDrawingsWithTheirFoot) {
    for (int s = 0; s < 4; ++s) {
        const Color ink = s < 2 ? kBlack : kRed;
        ExpectGlyph(4 + s, Cut(kSuitStrip, s, 7), 2, 9, ink, kWhite);
        ExpectGlyph(4 + s, {"......."}, 2, 8, ink, kWhite);  // the blank row above the symbol
        const platform::Image& image = pPicture(4 + s);
        EXPECT_EQ(image.At(5, 13), ink) << "foot of suit " << s;
        for (int x : {2, 3, 4, 6, 7, 8, 9}) {
            EXPECT_EQ(image.At(x, 13), kDarkGrey) << "bottom edge of suit " << s << " at x " << x;
        }
        EXPECT_EQ(image.At(1, 13), kLightGrey);
    }
}

TEST_F(PieceArt, CardFrameOfTheRankPieces) {
    const platform::Image& image = pPicture(20);
    for (int x = 1; x <= 9; ++x) {
        EXPECT_EQ(image.At(x, 1), kLightGrey) << x;
    }
    for (int y = 1; y <= 7; ++y) {
        EXPECT_EQ(image.At(1, y), kLightGrey) << y;
    }
    for (int y = 2; y <= 7; ++y) {
        EXPECT_EQ(image.At(9, y), kBlack) << y;
    }
}

TEST_F(PieceArt, BadgesMatchTheirDrawings) {
    for (int w = 0; w < 4; ++w) {
        const int piece = 8 + w;
        ExpectGlyph(piece, Cut(kWordStrip, w, 20), 6, 5, kNavy, kYellow);
        const platform::Image& image = pPicture(piece);
        for (int x = 5; x <= 26; ++x) {
            EXPECT_EQ(image.At(x, 3), kOlive);
            EXPECT_EQ(image.At(x, 12), kOlive);
        }
        for (int y = 3; y <= 12; ++y) {
            EXPECT_EQ(image.At(5, y), kOlive);
            EXPECT_EQ(image.At(26, y), kOlive);
        }
        for (int x = 6; x <= 25; ++x) {
            EXPECT_EQ(image.At(x, 4), kYellow);
            EXPECT_EQ(image.At(x, 11), kYellow);
        }
    }
}

TEST_F(PieceArt, CoinsAndCardBackMatchTheirDrawings) {
    const std::vector<std::string> coins = {
        "...........",
        ".oyooyooyo.",
        ".yyyyyyyyy.",
        ".oyooyooyo.",
    };
    for (int count = 1; count <= 3; ++count) {
        const platform::Image& image = pPicture(count - 1);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 11; ++x) {
                const char c = x <= 3 * count ? coins[y][x] : '.';
                const Color want = c == 'o' ? kOlive : c == 'y' ? kYellow : FeltGreen;
                EXPECT_EQ(image.At(x, y), want) << count << " coins at (" << x << ", " << y << ")";
            }
        }
    }
    const std::vector<std::string> back = {
        "lllllllll",  // y = 1
        "lrrrrrrrw", "lrwrrrwrw", "lrrrwrrrw", "lrrwwwrrw", "lrrrwrrrw", "lrwrrrwrw",
        "lrrrwrrrw", "lrrwwwrrw", "lrrrwrrrw", "lrwrrrwrw", "lrrrrrrrw",
        "lwwwwwwww",  // y = 13
    };
    const platform::Image& image = pPicture(3);
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 9; ++x) {
            const char c = back[y][x];
            const Color want = c == 'l' ? kLightGrey : c == 'r' ? kRed : kWhite;
            EXPECT_EQ(image.At(1 + x, 1 + y), want) << "back at (" << 1 + x << ", " << 1 + y << ")";
        }
    }
}

TEST(PieceArtIndex, AnIndexOutsideTheTableHasNoImage) {
    EXPECT_EQ(pPicture(-1).width, 0);
    EXPECT_TRUE(pPicture(38).pixels.empty());
}

}  // namespace
