#pragma once

// Every piece by name: what index shows what, the piece of each card and bet, and where in its
// image cell each piece's visible rectangle lies. Standard C++ only, so that the table layout can
// pick pieces without a window.

#include "game/table_state.h"

namespace rgn {

inline constexpr int kPieceCount = 38;

// Pieces 0..2: one, two or three bet coins side by side.
inline constexpr int kFirstCoinPiece = 0;
inline constexpr int kCoinPieceCount = game::kMaxBet;
// Piece 3: the card back, which covers the dealer's cards while the player plays.
inline constexpr int kCardBackPiece = 3;
// Pieces 4..7: the lower part of a card face with its suit: spade, club, diamond, heart.
inline constexpr int kFirstSuitPiece = 4;
inline constexpr int kSuitCount = 4;
// Pieces 8..11: the yellow badges of the status view.
inline constexpr int kDealButtonPiece = 8;  // reads "bets"
inline constexpr int kDrawBadgePiece = 9;
inline constexpr int kLostBadgePiece = 10;
inline constexpr int kWinBadgePiece = 11;
inline constexpr int kFirstBadgePiece = kDealButtonPiece;
inline constexpr int kBadgeCount = 4;
// Pieces 12..37: the upper part of a card face with its rank glyph, ace to king, black then red.
inline constexpr int kFirstRankPiece = 12;
inline constexpr int kRankCount = 13;
inline constexpr int kColourCount = 2;

static_assert(kFirstCoinPiece + kCoinPieceCount == kCardBackPiece);
static_assert(kCardBackPiece + 1 == kFirstSuitPiece);
static_assert(kFirstSuitPiece + kSuitCount == kFirstBadgePiece);
static_assert(kFirstBadgePiece + kBadgeCount == kFirstRankPiece);
static_assert(kFirstRankPiece + kColourCount * kRankCount == kPieceCount);

// The coins of a bet of 1..3 points.
constexpr int CoinPiece(int bet) {
    return kFirstCoinPiece + bet - 1;
}
// Suit 0..3 in game::Suit's order.
constexpr int SuitPiece(int suit) {
    return kFirstSuitPiece + suit;
}
// Colour 0 black or 1 red, rank 0 (ace) to 12 (king), as game::Colour and game::RankIndex.
constexpr int RankPiece(int colour, int rank) {
    return kFirstRankPiece + kRankCount * colour + rank;
}

// A card is drawn as its rank piece and its suit piece at the same position.
constexpr int RankPieceOfCard(int card) {
    return RankPiece(game::Colour(card), game::RankIndex(card));
}
constexpr int SuitPieceOfCard(int card) {
    return SuitPiece(game::Suit(card));
}

// Image cells: the badges are as wide as the table, every other piece is one card column wide.
inline constexpr int kCellWidth = 11;
inline constexpr int kBadgeCellWidth = 32;
inline constexpr int kCellHeight = 16;

constexpr bool IsBadge(int piece) {
    return piece >= kFirstBadgePiece && piece < kFirstBadgePiece + kBadgeCount;
}
constexpr int CellWidth(int piece) {
    return IsBadge(piece) ? kBadgeCellWidth : kCellWidth;
}

// A rectangle of an image cell in pixels: left and top inclusive, right and bottom exclusive.
struct PieceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const PieceRect&, const PieceRect&) = default;
};

// The card face is the card back's rectangle; a rank piece keeps its upper rows, a suit piece
// the lower ones, so that the two together cover the whole face.
inline constexpr PieceRect kCardRect{1, 1, 10, 14};
inline constexpr int kFirstSuitRow = 8;
inline constexpr PieceRect kRankRect{kCardRect.left, kCardRect.top, kCardRect.right, kFirstSuitRow};
inline constexpr PieceRect kSuitRect{kCardRect.left, kFirstSuitRow, kCardRect.right,
                                     kCardRect.bottom};
inline constexpr PieceRect kBadgeRect{5, 3, 27, 13};
// Coins are 3 x 3 pixels, touching, from the card face's top-left corner.
inline constexpr int kCoinSize = 3;
constexpr PieceRect CoinRect(int coins) {
    return {kCardRect.left, kCardRect.top, kCardRect.left + kCoinSize * coins,
            kCardRect.top + kCoinSize};
}

// The part of piece 0..37's image that shows.
constexpr PieceRect PieceRectOf(int piece) {
    if (piece < kCardBackPiece) {
        return CoinRect(piece - kFirstCoinPiece + 1);
    }
    if (piece == kCardBackPiece) {
        return kCardRect;
    }
    if (piece < kFirstBadgePiece) {
        return kSuitRect;
    }
    if (IsBadge(piece)) {
        return kBadgeRect;
    }
    return kRankRect;
}

}  // namespace rgn
