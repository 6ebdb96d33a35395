#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/table_state.h"

namespace game {

// Points are an int32 that is loaded from a file the player can edit, so every sum is taken in
// 64 bits and stored back clamped to the int32 range rather than wrapped.
std::int32_t AddPoints(std::int32_t points, std::int64_t change);

// The points not yet bet on hands 0 to 2 (negative when the bets exceed the points).
std::int64_t PointsLeft(std::int32_t points, const std::array<int, kHandCount>& bets);

// A click on a player hand while betting: the bet cycles 0, 1, 2, 3, 0 while points are left;
// with none left a bet is taken back and no bet stays none.
int NextBet(int bet, std::int64_t pointsLeft);

// The status tooltip: the number in decimal followed at once by "Pt.".
std::string PointsText(std::int64_t points);

// What the round pays, between -9 and +9: each player hand wins or loses its bet against the
// dealer's total; a bust player hand loses even against a bust dealer.
int NetOfRound(const std::array<int, kHandCount>& totals, const std::array<int, kHandCount>& bets);

// "win", "lost" or "draw" for the round as a whole.
std::string_view ResultOf(int net);

}  // namespace game
