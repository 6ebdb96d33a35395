#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "tools/odds/cards.h"
#include "tools/odds/memo_table.h"

namespace odds {

// The highest total a hand can reach: ten, ace (21, the ace final at 11), ten.
constexpr int kMaxTotal = 31;

// What a finished player hand is worth against the dealer, who turns up the face-down card and
// draws by the house rule from the cards the player has not seen.
//
// The dealer's face-down card is dealt before any card the player sees after the opening, but no
// card the player sees depends on it, and the deck is shuffled uniformly: to the player it is
// one more unseen card, exactly as if it were drawn at the dealer's turn. For the same reason a
// hand's worth is fixed once it is finished: the cards dealt to later hands, however the player
// plays them, leave the dealer's draw from the unseen cards as it was on average.
class DealerOdds {
  public:
    DealerOdds();

    // The expected net of a one-point bet on a finished hand of this total (0..kMaxTotal). The
    // pool holds at least the three cards a dealer's hand can take; a round leaves 40.
    long double HandValue(const Pool& unseen, int total);

    std::size_t PoolsCounted() const { return values_.size(); }

  private:
    using Values = std::array<long double, kMaxTotal + 1>;
    using Ways = std::array<std::int64_t, kMaxTotal + 1>;
    const Values& ValuesFor(const Pool& unseen);
    Ways FinalTotals(const Pool& unseen) const;

    static constexpr int kDrawsOn = -1;  // the dealer's hand is not done yet
    // The dealer's turn written out once by the game's count and house rule: the total of each
    // finished hand of two or three cards, or kDrawsOn.
    std::array<std::array<int, kClassCount>, kClassCount> twoCards_{};
    std::array<std::array<std::array<int, kClassCount>, kClassCount>, kClassCount> threeCards_{};
    // outcome_[player][dealer]: +1, 0 or -1 for a one-point bet, by the game's settlement.
    std::array<std::array<int, kMaxTotal + 1>, kMaxTotal + 1> outcome_{};
    MemoTable<std::uint32_t> index_;  // pool key -> position in values_
    std::deque<Values> values_;       // a deque: growing it moves nothing
};

}  // namespace odds
