#pragma once

// A random source that makes the shuffle deal decks chosen in advance, so that a test can play
// the real program through rounds it has planned: every transition of the game, in order.

#include <cstddef>
#include <vector>

#include "game/random_source.h"

namespace testsupport {

class ScriptedDeck final : public game::RandomSource {
  public:
    // One entry a shuffle, in order: the cards the deck must start with (distinct codes). The
    // rest of each deck, and every deck after the last, is whatever the exchanges leave.
    explicit ScriptedDeck(std::vector<std::vector<int>> deckTops);

    double Next() override;

    // Shuffles begun so far.
    int Shuffles() const { return static_cast<int>(draws_ / kDrawsPerShuffle); }

  private:
    static constexpr std::size_t kDrawsPerShuffle = 2 * 501;  // two positions an exchange

    std::vector<std::vector<int>> positions_;  // per shuffle: the positions to draw, in order
    std::size_t draws_ = 0;
};

// A card of the given value (1 the ace, 10 for ten and the court cards) that is not in `taken`;
// it is added there. Suits and court ranks rotate, so the cards differ in colour and glyph.
int CardOfValue(int value, std::vector<int>& taken);

}  // namespace testsupport
