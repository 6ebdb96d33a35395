#include "tests/e2e/scripted_deck.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "game/shuffle.h"
#include "game/table_state.h"

namespace testsupport {
namespace {

// The draw that the shuffle turns into deck position p.
double DrawFor(int position) {
    return (position + 0.5) / game::kDeckSize;
}

}  // namespace

std::vector<double> ShuffleDraws(const std::vector<std::vector<int>>& deckTops) {
    std::vector<double> draws;
    for (const auto& top : deckTops) {
        // The shuffle starts from the ordered deck and swaps two drawn positions per exchange:
        // bringing each wanted card to its place takes one exchange, and (0, 0) changes nothing.
        std::vector<int> deck(game::kDeckSize);
        std::iota(deck.begin(), deck.end(), 0);
        std::vector<int> positions;
        for (std::size_t i = 0; i < top.size(); ++i) {
            const auto at =
                std::find(deck.begin() + static_cast<std::ptrdiff_t>(i), deck.end(), top[i]);
            if (at == deck.end()) {
                throw std::invalid_argument("a deck top names a card twice or no card");
            }
            const int j = static_cast<int>(at - deck.begin());
            positions.push_back(static_cast<int>(i));
            positions.push_back(j);
            std::swap(deck[i], deck[static_cast<std::size_t>(j)]);
        }
        positions.resize(2 * game::kShuffleExchanges, 0);
        for (const int p : positions) {
            draws.push_back(DrawFor(p));
        }
    }
    return draws;
}

int CardOfValue(int value, std::vector<int>& taken) {
    // Ranks by value: the ace is rank 0, two to nine ranks 1 to 8, ten and the court cards 9 to 12.
    std::vector<int> ranks;
    if (value == 10) {
        ranks = {9, 10, 11, 12};
    } else if (value >= 1 && value <= 9) {
        ranks = {value - 1};
    } else {
        throw std::invalid_argument("no card has that value");
    }
    // Suits rotate from one card to the next, court ranks from one group of four to the next, so
    // neighbouring cards differ in colour and glyph; every card of the value is tried in turn.
    const int start = static_cast<int>(taken.size());
    const int choices = 4 * static_cast<int>(ranks.size());
    for (int k = 0; k < choices; ++k) {
        const int rank = ranks[static_cast<std::size_t>(start + k / 4) % ranks.size()];
        const int code = ((start + k) % 4) * 13 + rank;
        if (std::find(taken.begin(), taken.end(), code) == taken.end()) {
            taken.push_back(code);
            return code;
        }
    }
    throw std::invalid_argument("every card of that value is taken");
}

}  // namespace testsupport
