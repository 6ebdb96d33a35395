#pragma once

// Where things lie on the table, in whole pixels of the 32 x 32 window. Every view covers the
// whole table, so these are view positions as well.

#include "rgn/pieces.h"

namespace view {

inline constexpr int kTableSize = 32;

// The player hands stand in columns one image cell wide: hand h's cards start at x = 11h. Its
// first card lies at y = 8 and every later card 5 px lower, over the one before; the bet coins
// lie just above the first card.
inline constexpr int kHandColumnWidth = rgn::kCellWidth;
inline constexpr int kFirstCardY = 8;
inline constexpr int kCardStep = 5;
inline constexpr int kCoinsAboveCard = 3;

// The dealer's row along the top edge: face-up cards 9 px apart from x = 6, or from x = 2 once
// a third card has to fit; while the player plays, one card back covers them.
inline constexpr int kDealerCardY = -2;
inline constexpr int kDealerCardStep = 9;
inline constexpr int kDealerFirstX = 6;
inline constexpr int kDealerFirstXOfThree = 2;
inline constexpr int kHoleCardX = 11;
inline constexpr int kHoleCardY = -8;

// The deal button and the result badges: a cell as wide as the table, low on it.
inline constexpr int kStatusY = 18;

// A piece at this x lies wholly right of every view.
inline constexpr int kOutsideX = kTableSize;

static_assert(rgn::kBadgeCellWidth == kTableSize);

}  // namespace view
