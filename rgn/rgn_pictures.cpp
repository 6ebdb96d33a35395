#include "rgn/rgn_pictures.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "rgn/pieces.h"

namespace frm_RGN_Picture {
namespace {

using platform::Color;
using platform::Image;

// The plain shapes (a card's frame and paper, the badge) are drawn as rectangles; the rest is
// kept as text, one character a pixel, so that it can be read and edited as it looks. The coin,
// the one full image, uses a letter per colour: y yellow, o olive. Glyphs, suit symbols, the
// card back's pattern and badge words are stamped onto an image: 'X' is ink, '.' leaves the
// pixel beneath as it is.

using platform::kBlack;
using platform::kGray;
using platform::kNavy;
using platform::kOlive;
using platform::kRed;
using platform::kSilver;
using platform::kWhite;
using platform::kYellow;

template <std::size_t Rows>
using Grid = std::array<std::string_view, Rows>;

template <std::size_t Rows>
constexpr bool IsGrid(const Grid<Rows>& grid, std::size_t width, std::string_view alphabet) {
    for (std::string_view row : grid) {
        if (row.size() != width) {
            return false;
        }
        for (char c : row) {
            if (alphabet.find(c) == std::string_view::npos) {
                return false;
            }
        }
    }
    return true;
}

template <std::size_t Count, std::size_t Rows>
constexpr bool AreGrids(const std::array<Grid<Rows>, Count>& grids, std::size_t width) {
    for (const auto& grid : grids) {
        if (!IsGrid(grid, width, "X.")) {
            return false;
        }
    }
    return true;
}

constexpr std::string_view kCoinLetters = "yo";

// clang-format off

// Pieces 0..2: a coin, stamped at x = 1, 4 and 7 of row 1.
constexpr Grid<3> kCoin = {
    "oyo",
    "yyy",
    "oyo",
};

// The card face is a plain card (see Card below): white paper, a black edge on the right and a
// dark grey one at the bottom. The rank pieces keep rows 1..7 of it, the suit pieces rows
// 8..13. The glyph goes on the paper at (2, 2), the suit symbol at (2, 9), and the symbol's foot
// at (5, 13), in the symbol's colour.

// Rank glyphs, ace to king, 7 x 6 at (2, 2) of the card face.
constexpr std::array<Grid<6>, rgn::kRankCount> kRankGlyphs = {{
    {{  // A
        "..XX...",
        ".X..X..",
        ".X..X..",
        "XXXXXX.",
        "X....X.",
        "X....X.",
    }},
    {{  // 2
        ".XXXX..",
        "X....X.",
        "....X..",
        "..XX...",
        ".X.....",
        "XXXXXX.",
    }},
    {{  // 3
        ".XXXX..",
        "X....X.",
        "..XXX..",
        ".....X.",
        "X....X.",
        ".XXXX..",
    }},
    {{  // 4
        "...XX..",
        "..X.X..",
        ".X..X..",
        "X...X..",
        "XXXXXX.",
        "....X..",
    }},
    {{  // 5
        "XXXXX..",
        "X......",
        "XXXXX..",
        ".....X.",
        ".....X.",
        "XXXXX..",
    }},
    {{  // 6
        ".XXXX..",
        "X......",
        "XXXXX..",
        "X....X.",
        "X....X.",
        ".XXXX..",
    }},
    {{  // 7
        "XXXXXX.",
        ".....X.",
        "....X..",
        "...X...",
        "..X....",
        "..X....",
    }},
    {{  // 8
        ".XXXX..",
        "X....X.",
        ".XXXX..",
        "X....X.",
        "X....X.",
        ".XXXX..",
    }},
    {{  // 9
        ".XXXX..",
        "X....X.",
        "X....X.",
        ".XXXX..",
        "...X...",
        "..X....",
    }},
    {{  // 10
        "X..XX..",
        "X.X..X.",
        "X.X..X.",
        "X.X..X.",
        "X.X..X.",
        "X..XX..",
    }},
    {{  // J
        "...XXX.",
        "....X..",
        "....X..",
        ".X..X..",
        ".X..X..",
        "..XX...",
    }},
    {{  // Q
        ".XXXX..",
        "X....X.",
        "X....X.",
        "X....X.",
        "X.XXXX.",
        ".XXXXX.",
    }},
    {{  // K
        ".X..XX.",
        ".X.X...",
        ".XX....",
        ".XX....",
        ".X.X...",
        ".X..XX.",
    }},
}};

// Suit symbols, spade, club, diamond, heart, 7 x 4 at (2, 9) of the card face.
constexpr std::array<Grid<4>, rgn::kSuitCount> kSuitSymbols = {{
    {{  // spade
        "...X...",
        "..XXX..",
        ".XXXXX.",
        ".XXXXX.",
    }},
    {{  // club
        "..XXX..",
        ".XXXXX.",
        ".XXXXX.",
        ".X.X.X.",
    }},
    {{  // diamond
        "...X...",
        "..XXX..",
        ".XXXXX.",
        "..XXX..",
    }},
    {{  // heart
        "..X.X..",
        ".XXXXX.",
        ".XXXXX.",
        "..XXX..",
    }},
}};

// Piece 3: the card back, a red card edged in white, with this pattern in white on its paper.
constexpr Grid<11> kCardBackPattern = {
    ".......",
    ".X...X.",
    "...X...",
    "..XXX..",
    "...X...",
    ".X...X.",
    "...X...",
    "..XXX..",
    "...X...",
    ".X...X.",
    ".......",
};


// Pieces 8..11: the yellow badge with its olive frame (see Badge below), and the words in navy,
// 20 x 6 at (6, 5): bets, draw, lost, win.
constexpr std::array<Grid<6>, rgn::kBadgeCount> kBadgeWords = {{
    {{  // bets
        ".X..........X.......",
        ".X.....XX...X...XX..",
        ".XXX..X..X.XXX.X....",
        ".X..X.X.XX..X...XX..",
        ".X..X.XX....X.....X.",
        ".XXX...XXX..XX.XXX..",
    }},
    {{  // draw
        "....X...............",
        "....X.X.............",
        "..XXX.X.X.XXX.X...X.",
        ".X..X.XX.X..X.X.X.X.",
        ".X..X.X..X..X.X.X.X.",
        "..XXX.X...XXX..X.X..",
    }},
    {{  // lost
        "...X............X...",
        "...X...XX...XX..X...",
        "...X..X..X.X...XXX..",
        "...X..X..X..XX..X...",
        "...X..X..X....X.X...",
        "...XX..XX..XXX..XX..",
    }},
    {{  // win
        "..........XX........",
        ".XX....XX.XX.XX.XX..",
        ".XX.XX.XX....XXXXXX.",
        ".XX.XX.XX.XX.XX..XX.",
        ".XXXXXXXX.XX.XX..XX.",
        "..XX..XX..XX.XX..XX.",
    }},
}};

// clang-format on

static_assert(IsGrid(kCoin, 3, kCoinLetters));
static_assert(IsGrid(kCardBackPattern, 7, "X."));
static_assert(AreGrids(kRankGlyphs, 7));
static_assert(AreGrids(kSuitSymbols, 7));
static_assert(AreGrids(kBadgeWords, 20));

Color ColourOf(char letter) {
    return letter == 'y' ? kYellow : kOlive;
}

template <std::size_t Rows>
Image FromGrid(const Grid<Rows>& grid) {
    Image image;
    image.width = static_cast<int>(grid[0].size());
    image.height = static_cast<int>(Rows);
    for (std::string_view row : grid) {
        for (char c : row) {
            image.pixels.push_back(ColourOf(c));
        }
    }
    return image;
}

void Set(Image& image, int x, int y, Color colour) {
    image.pixels[static_cast<std::size_t>(y * image.width + x)] = colour;
}

template <std::size_t Rows>
void Stamp(Image& image, const Grid<Rows>& grid, int left, int top, Color ink) {
    for (std::size_t y = 0; y < Rows; ++y) {
        for (std::size_t x = 0; x < grid[y].size(); ++x) {
            if (grid[y][x] == 'X') {
                Set(image, left + static_cast<int>(x), top + static_cast<int>(y), ink);
            }
        }
    }
}

// Keeps rows first..last of the image and turns every other row into felt.
void KeepRows(Image& image, int first, int last) {
    for (int y = 0; y < image.height; ++y) {
        if (y < first || y > last) {
            for (int x = 0; x < image.width; ++x) {
                Set(image, x, y, FeltGreen);
            }
        }
    }
}

Image Felt(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width * height), FeltGreen);
    return image;
}

void Fill(Image& image, int left, int top, int width, int height, Color colour) {
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            Set(image, x, y, colour);
        }
    }
}

// A card on the felt of its cell: a light grey frame on the top and the left from (1, 1), the
// 7 x 11 paper at (2, 2), and one-pixel edges on its right (x = 9) and below it (y = 13).
Image Card(Color paper, Color rightEdge, Color bottomEdge) {
    Image image = Felt(rgn::kCellWidth, rgn::kCellHeight);
    Fill(image, 1, 1, 9, 13, kSilver);
    Fill(image, 2, 2, 7, 11, paper);
    Fill(image, 9, 2, 1, 11, rightEdge);
    Fill(image, 2, 13, 8, 1, bottomEdge);
    return image;
}

Image CardFace() {
    return Card(kWhite, kBlack, kGray);
}

Image CardBack() {
    Image image = Card(kRed, kWhite, kWhite);
    Stamp(image, kCardBackPattern, 2, 2, kWhite);
    return image;
}

// The badge on the felt of its cell: an olive frame from (5, 3) to (26, 12), yellow inside.
Image Badge() {
    Image image = Felt(rgn::kBadgeCellWidth, rgn::kCellHeight);
    Fill(image, 5, 3, 22, 10, kOlive);
    Fill(image, 6, 4, 20, 8, kYellow);
    return image;
}

std::array<Image, rgn::kPieceCount> BuildPictures() {
    std::array<Image, rgn::kPieceCount> pictures;
    const auto picture = [&pictures](int piece) -> Image& {
        return pictures[static_cast<std::size_t>(piece)];
    };
    for (int coins = 1; coins <= rgn::kCoinPieceCount; ++coins) {
        Image image = Felt(rgn::kCellWidth, rgn::kCellHeight);
        const rgn::PieceRect first = rgn::CoinRect(1);
        for (int c = 0; c < coins; ++c) {
            Image coin = FromGrid(kCoin);
            for (int y = 0; y < rgn::kCoinSize; ++y) {
                for (int x = 0; x < rgn::kCoinSize; ++x) {
                    Set(image, first.left + rgn::kCoinSize * c + x, first.top + y, coin.At(x, y));
                }
            }
        }
        picture(rgn::CoinPiece(coins)) = image;
    }
    picture(rgn::kCardBackPiece) = CardBack();
    for (int suit = 0; suit < rgn::kSuitCount; ++suit) {
        const Color ink = suit < 2 ? kBlack : kRed;  // the black suits come first
        Image image = CardFace();
        Stamp(image, kSuitSymbols[static_cast<std::size_t>(suit)], 2, 9, ink);
        Set(image, 5, 13, ink);
        KeepRows(image, rgn::kSuitRect.top, rgn::kSuitRect.bottom - 1);
        picture(rgn::SuitPiece(suit)) = image;
    }
    for (int word = 0; word < rgn::kBadgeCount; ++word) {
        Image image = Badge();
        Stamp(image, kBadgeWords[static_cast<std::size_t>(word)], 6, 5, kNavy);
        picture(rgn::kFirstBadgePiece + word) = image;
    }
    for (int colour = 0; colour < rgn::kColourCount; ++colour) {
        for (int rank = 0; rank < rgn::kRankCount; ++rank) {
            Image image = CardFace();
            Stamp(image, kRankGlyphs[static_cast<std::size_t>(rank)], 2, 2,
                  colour == 0 ? kBlack : kRed);
            KeepRows(image, rgn::kRankRect.top, rgn::kRankRect.bottom - 1);
            picture(rgn::RankPiece(colour, rank)) = image;
        }
    }
    return pictures;
}

}  // namespace

const Image& pPicture(int index) {
    static const std::array<Image, rgn::kPieceCount> pictures = BuildPictures();
    static const Image none;
    return index >= 0 && index < static_cast<int>(pictures.size())
               ? pictures[static_cast<std::size_t>(index)]
               : none;
}

}  // namespace frm_RGN_Picture
