#include "tools/odds/dealer_odds.h"

#include "game/points.h"

namespace odds {

DealerOdds::DealerOdds() {
    for (int first = 0; first < kClassCount; ++first) {
        for (int second = 0; second < kClassCount; ++second) {
            // The timer deals before it looks at the total, so the dealer's turn always deals a
            // second card, and a third unless the two are done.
            const Hand two = Hand(first).With(second);
            twoCards_[first][second] = two.DoneDrawing() ? two.Total() : kDrawsOn;
            for (int third = 0; third < kClassCount; ++third) {
                threeCards_[first][second][third] = two.With(third).Total();
            }
        }
    }
    std::array<int, game::kHandCount> bets{};
    bets[0] = 1;
    for (int player = 0; player <= kMaxTotal; ++player) {
        for (int dealer = 0; dealer <= kMaxTotal; ++dealer) {
            std::array<int, game::kHandCount> totals{};
            totals[0] = player;
            totals[game::kDealerHand] = dealer;
            outcome_[player][dealer] = game::NetOfRound(totals, bets);
        }
    }
}

long double DealerOdds::HandValue(const Pool& unseen, int total) {
    return ValuesFor(unseen)[total];
}

const DealerOdds::Values& DealerOdds::ValuesFor(const Pool& unseen) {
    const std::uint32_t key = unseen.Key();
    if (const std::uint32_t* found = index_.Find(key)) {
        return values_[*found];
    }
    const std::int64_t size = unseen.Size();
    const std::int64_t ways = size * (size - 1) * (size - 2);
    const Ways finals = FinalTotals(unseen);
    const long double perWay = 1.0L / static_cast<long double>(ways);
    Values values{};
    for (int player = 0; player <= kMaxTotal; ++player) {
        std::int64_t net = 0;
        for (int dealer = 0; dealer <= kMaxTotal; ++dealer) {
            net += finals[dealer] * outcome_[player][dealer];
        }
        values[player] = static_cast<long double>(net) * perWay;
    }
    index_.Insert(key, static_cast<std::uint32_t>(values_.size()));
    values_.push_back(values);
    return values_.back();
}

// For each final total of the dealer's hand, in how many of the size x (size - 1) x (size - 2)
// ordered ways of dealing three cards from the pool the dealer ends there. Whole numbers keep
// the dealer's odds exact up to the two roundings that turn them into chances, and they are
// much faster to add than long doubles.
DealerOdds::Ways DealerOdds::FinalTotals(const Pool& unseen) const {
    std::array<std::int64_t, kClassCount> left{};
    for (int cls = 0; cls < kClassCount; ++cls) {
        left[cls] = unseen.Count(cls);
    }
    // A hand done at two cards stands for every third card the pool could have given it.
    const std::int64_t thirds = unseen.Size() - 2;
    Ways finals{};
    for (int first = 0; first < kClassCount; ++first) {
        if (left[first] == 0) {
            continue;
        }
        const std::int64_t waysFirst = left[first]--;
        for (int second = 0; second < kClassCount; ++second) {
            const std::int64_t waysTwo = waysFirst * left[second];
            if (waysTwo == 0) {
                continue;
            }
            if (twoCards_[first][second] != kDrawsOn) {
                finals[twoCards_[first][second]] += waysTwo * thirds;
                continue;
            }
            --left[second];
            const auto& totals = threeCards_[first][second];
            for (int third = 0; third < kClassCount; ++third) {
                finals[totals[third]] += waysTwo * left[third];
            }
            ++left[second];
        }
        ++left[first];
    }
    return finals;
}

}  // namespace odds
