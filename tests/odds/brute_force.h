#pragma once

#include <cstdint>
#include <vector>

#include "game/table.h"
#include "tools/odds/round_odds.h"

namespace odds::testing {

// A deck whose positions 0 to 11 hold the cards of `fixed`, except the positions marked
// kUnseen, which take the cards of a pack in every distinct order. Every order is equally
// likely under a uniform shuffle, so the exact value of a round over the pack is the sum over
// all orders divided by their number: whole numbers, nothing rounded.
constexpr int kUnseen = -1;

struct Exact {
    std::int64_t netSum = 0;  // summed over every order of the pack
    std::int64_t orders = 0;
    long double Value() const {
        return static_cast<long double>(netSum) / static_cast<long double>(orders);
    }
};

// What a strategy does at a wait, found without the odds: the best choice is the one with the
// larger sum over all orders that show the player the same table.
struct BruteForce {
    BetRule rule;
    Strategy strategy;
    Sight sight = Sight::kBlind;

    // The whole round over every order of `pack` (rank indexes), dealt from position 0.
    Exact Round(const std::vector<int>& pack) const;
    // The round dealt with the cards of `fixed` and `pack` at its unseen positions, played
    // with the `earlier` choices at the first waits, then each choice at the next wait with the
    // strategy's play afterwards. Every order must reach the same wait; `ok` says whether they
    // did.
    struct AtWait {
        Exact hit;
        Exact stand;
        game::TableState table;  // one of the tables at the wait
        bool ok = false;
    };
    AtWait Wait(const std::vector<int>& fixed, const std::vector<int>& pack,
                const std::vector<bool>& earlier) const;
};

}  // namespace odds::testing
