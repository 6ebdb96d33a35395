#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "tools/odds/cards.h"
#include "tools/odds/memo_table.h"

namespace odds {

// The highest total a hand can reach: ten, ace (21, the ace final at 11), ten.
constexpr int kMaxTotal = 31;

// What a finished player hand is worth against the dealer, who turns up the face-down card and
// draws by the house rule from the cards the player has not seen.
//
// The dealer's face-down card is dealt before any card the player sees after the opening, but no
// card the player sees depends on it, and the deck is shuffled uniformly: to a player who does
// not read the dealer's tooltip it is one more unseen card, exactly as if it were drawn at the
// dealer's turn. For the same reason a hand's worth is fixed once it is finished: the cards
// dealt to later hands, however the player plays them, leave the dealer's draw from the unseen
// cards as it was on average.
//
// The dealer's turn itself is played on the game's own table for every first, second and third
// card, so that the odds draw exactly as the table does.
class DealerOdds {
  public:
    DealerOdds();

    // The expected net of a one-point bet on a finished hand of this total (0..kMaxTotal), the
    // dealer's first card `dealer` when it is known and one of the unseen cards otherwise. The
    // pool holds at least the cards the dealer's hand may still take; a round leaves 40.
    long double HandValue(const Pool& unseen, int total, std::optional<int> dealer);

    std::size_t PoolsCounted() const { return values_.size(); }
    // Frees the values worked out so far.
    void Forget() {
        index_ = {};
        values_ = {};
    }

  private:
    using Values = std::array<long double, kMaxTotal + 1>;
    using Ways = std::array<std::int64_t, kMaxTotal + 1>;
    const Values& ValuesFor(const Pool& unseen, std::optional<int> dealer);
    // For each final total, in how many ordered ways of dealing the dealer's cards from the pool
    // the dealer ends there, and the number of those ways.
    std::pair<Ways, std::int64_t> FinalTotals(const Pool& unseen) const;
    std::pair<Ways, std::int64_t> FinalTotals(const Pool& unseen, int first) const;
    // Adds to `finals` the ways the second and third cards end a hand whose first card is
    // `first`, each counted `waysFirst` times; `left` is the pool without that first card, and
    // a hand done at two cards counts `thirds` ways.
    void AddAfterFirst(std::array<std::int64_t, kClassCount>& left, int first,
                       std::int64_t waysFirst, std::int64_t thirds, Ways& finals) const;

    static constexpr int kDrawsOn = -1;  // the dealer's hand is not done yet
    // The dealer's turn as the table plays it: the total of each finished hand of two or three
    // cards, or kDrawsOn when the table deals it another.
    std::array<std::array<int, kClassCount>, kClassCount> twoCards_{};
    std::array<std::array<std::array<int, kClassCount>, kClassCount>, kClassCount> threeCards_{};
    // outcome_[player][dealer]: +1, 0 or -1 for a one-point bet, by the game's settlement.
    std::array<std::array<int, kMaxTotal + 1>, kMaxTotal + 1> outcome_{};
    MemoTable<std::uint32_t> index_;  // pool key and dealer's card -> position in values_
    std::deque<Values> values_;       // a deque: growing it moves nothing
};

}  // namespace odds
