#pragma once

#include <array>

#include "game/random_source.h"
#include "game/table_state.h"

namespace game {

// The deck position a random value in [0, 1) picks. A value outside that range (a faulty
// source) still gives a position inside the deck.
int DeckPosition(double r);

inline constexpr int kShuffleExchanges = 501;

// Fills the deck in order and shuffles it by kShuffleExchanges exchanges of two drawn positions,
// the first drawn before the second.
void FillAndShuffle(std::array<int, kDeckSize>& deck, RandomSource& random);

}  // namespace game
