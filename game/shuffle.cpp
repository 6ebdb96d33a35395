#include "game/shuffle.h"

#include <utility>

namespace game {

int DeckPosition(double r) {
    // Written so that NaN also lands on 0: a float-to-int conversion out of range is undefined.
    if (!(r > 0.0)) {
        return 0;
    }
    const double scaled = r * kDeckSize;
    if (scaled >= kDeckSize) {
        return kDeckSize - 1;
    }
    return static_cast<int>(scaled);
}

void FillAndShuffle(std::array<int, kDeckSize>& deck, RandomSource& random) {
    for (int i = 0; i < kDeckSize; ++i) {
        deck[i] = i;
    }
    for (int exchange = 0; exchange < kShuffleExchanges; ++exchange) {
        const int a = DeckPosition(random.Next());
        const int b = DeckPosition(random.Next());
        std::swap(deck[a], deck[b]);
    }
}

}  // namespace game
