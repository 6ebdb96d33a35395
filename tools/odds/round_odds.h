#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "game/table_state.h"
#include "tools/odds/cards.h"
#include "tools/odds/dealer_odds.h"
#include "tools/odds/memo_table.h"

namespace odds {

// How the player decides when a hand with a bet waits for one more card or a stand.
enum class Strategy {
    kBest,         // whatever gives the round the higher expected net, given what is seen
    kAlwaysStand,  // never take the card
    kHitBelow17,   // take it while the hand totals 16 or less
};

using Bets = std::array<int, game::kPlayerHandCount>;
// The value class of each player hand's opening card.
using Openings = std::array<int, game::kPlayerHandCount>;

// The bets are placed once the opening cards lie face up: the bet on each hand, by the value
// class of its own opening card.
class BetRule {
  public:
    BetRule() = default;
    // The same bets whatever the opening cards.
    static BetRule Fixed(const Bets& bets);
    // `bet` on hand `hand` when it opens with one of `classes`, no bet otherwise.
    BetRule& BetWhenOpening(int hand, std::initializer_list<int> classes, int bet);

    int BetOn(int hand, int opening) const { return byOpening_[hand][opening]; }
    bool operator==(const BetRule&) const = default;

  private:
    std::array<std::array<int, kClassCount>, game::kPlayerHandCount> byOpening_{};
};

// A hand with a bet waiting for the player, as the player sees the table.
struct Spot {
    int hand = 0;         // 0..2
    Hand cards;           // its two cards
    Openings openings{};  // the opening card of every hand; those of the later hands count
    Pool unseen;          // every card not seen, the dealer's face-down card among them
};

// The expected net of the hands from the waiting one on, for each choice, with the strategy's
// play afterwards. The hands before it are finished and worth the same whatever is chosen.
struct Choices {
    long double hit = 0;
    long double stand = 0;
};

// The exact odds of a round under one way of betting and strategy, from the cards still unseen:
// every value is an expectation over all the ways the unseen cards can come, taken by recursion
// over their composition and remembered per composition, since many orders of the same cards
// lead to the same spot.
//
// Arithmetic: long double, whose unit roundoff is u = 2^-64 (5.4e-20). The dealer's odds stay
// whole-number counts until two roundings turn them into chances. Every value above them is a
// chance-weighted sum of at most ten values, at most nine levels deep (three opening cards, then
// at most two draws for each player hand), each level adding at most 12u of the largest value,
// so a figure for a point on each hand is off by less than 10 x 12u x 3 points < 2e-17.
class RoundOdds {
  public:
    RoundOdds(DealerOdds& dealer, const BetRule& rule, Strategy strategy);

    // The expected net of a whole round dealt from `deck`, in points.
    long double RoundValue(const Pool& deck = Pool::FullDeck());
    // The expected sum of the bets placed in a round.
    long double ExpectedStake(const Pool& deck = Pool::FullDeck()) const;
    Choices ChoicesAt(const Spot& spot);
    // The strategy's decision at the spot.
    bool Hits(const Spot& spot);
    // The decision without computing anything, so that threads may share a RoundOdds for
    // reading: nothing when the best choice at the spot has not been worked out yet.
    std::optional<bool> KnownHits(const Spot& spot) const;

    const BetRule& Rule() const { return rule_; }

  private:
    // Calls visit(openings, chance, unseen) for every opening deal from `deck`: one card to each
    // player hand; the dealer's goes with the unseen cards.
    template <typename Visit>
    static void ForEachOpening(const Pool& deck, Visit visit);
    int BetAt(const Spot& spot) const { return rule_.BetOn(spot.hand, spot.openings[spot.hand]); }
    // The strategy's own rule; nothing for the best choice, which needs the values.
    std::optional<bool> RuleHits(const Spot& spot) const;
    long double StandValue(const Spot& spot);
    long double HitValue(const Spot& spot);
    // The expected net of the hands from the waiting one on, the strategy choosing.
    long double Decided(const Spot& spot);
    // The expected net of hands `hand`..2, which hold only their opening cards.
    long double Rest(int hand, const Openings& openings, const Pool& unseen);
    long double DrawByHouseRule(int hand, const Hand& cards, const Openings& openings,
                                const Pool& unseen);

    DealerOdds& dealer_;
    BetRule rule_;
    Strategy strategy_;
    MemoTable<long double> rest_;
    MemoTable<bool> bestHits_;  // the best choice at every spot worked out
};

}  // namespace odds
