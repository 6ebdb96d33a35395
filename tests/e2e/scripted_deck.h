#pragma once

// Draws that make the shuffle deal decks chosen in advance, so that a test can play the real
// program through rounds it has planned: every transition of the game, in order.

#include <vector>

namespace testsupport {

// The draws of one shuffle after another (for a ScriptedRandom): each deck starts with the cards
// of its entry (distinct codes), in order; the rest of it is whatever the exchanges leave.
std::vector<double> ShuffleDraws(const std::vector<std::vector<int>>& deckTops);

// A card of the given value (1 the ace, 10 for ten and the court cards) that is not in `taken`;
// it is added there. Suits and court ranks rotate, so the cards differ in colour and glyph.
int CardOfValue(int value, std::vector<int>& taken);

}  // namespace testsupport
