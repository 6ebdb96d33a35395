#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "tools/odds/dealer_odds.h"
#include "tools/odds/round_odds.h"

namespace odds {

inline constexpr Strategy kStrategies[] = {Strategy::kBest, Strategy::kAlwaysStand,
                                           Strategy::kHitBelow17};

// The expected net of a point on hand 0 alone, best play, for a player who reads the dealer's
// tooltip: by the dealer's card and hand 0's opening card, [dealer][opening].
using OpeningsByDealer = std::array<std::array<long double, kClassCount>, kClassCount>;
OpeningsByDealer Hand0ByDealer();
// A point on hand 0 whenever its opening card and the dealer's promise it a gain.
BetRule BetWhenAhead(const OpeningsByDealer& hand0);

// A way of betting and a strategy whose odds the tool reports.
struct EdgeCase {
    enum class Kind {
        kFixedBets,     // the same bets every round
        kHand0Opening,  // a point on hand 0 only when it opens with `opening`
        kOpeningRule,   // a point on each hand that opens with an ace, a nine or a ten-valued card
        kAheadRule,     // a point on hand 0 when it and the dealer's card promise a gain
    };
    Kind kind;
    BetRule rule;
    Strategy strategy;
    Sight sight;
    std::string bets;  // the way of betting, in words
    int opening = 0;   // kHand0Opening: the value class
};

// Played blind: a point on each hand alone and on all three, each with every strategy; then,
// with the best play, a point on hand 0 by its opening card, and a point on each hand opening A,
// 9 or T. Reading the dealer's tooltip: the bets on each hand alone and on all three with the
// best play (the fixed strategies read nothing, so their figures are the blind ones), and the
// bet on hand 0 by `hand0`.
std::vector<EdgeCase> EdgeCases(const OpeningsByDealer& hand0);
std::string StrategyName(Strategy strategy);
std::string CaseName(const EdgeCase& edgeCase);

// Every case worked out for a whole round, shared out over threads by the way of betting and,
// for a player who reads the tooltip, by the dealer's card. The odds stay, so that the choices
// they found can be looked up afterwards.
class SolvedCases {
  public:
    // Keeping the choices found costs memory; only KnownHits needs them.
    enum class Keep { kFigures, kChoices };
    SolvedCases(const std::vector<EdgeCase>& cases, Keep keep);

    std::size_t Size() const { return cases_.size(); }
    const EdgeCase& Case(std::size_t i) const { return cases_[i]; }
    // The expected net of a round, in points.
    long double RoundValue(std::size_t i) const { return values_[i]; }
    // The house edge per point bet: above 0 when the house wins.
    long double HouseEdge(std::size_t i) const { return -values_[i] / stakes_[i]; }
    // The case's decision at the spot, without computing anything; nothing when the odds never
    // reached the spot or the choices were not kept.
    std::optional<bool> KnownHits(std::size_t i, const Spot& spot) const;

  private:
    std::vector<EdgeCase> cases_;
    std::deque<DealerOdds> dealers_;  // one per thread's share: memo tables are not shared
    std::deque<RoundOdds> odds_;
    // Of each case, its odds by the dealer's card read (one entry, for nothing, when blind).
    std::vector<std::array<const RoundOdds*, kClassCount + 1>> parts_;
    std::vector<long double> values_;
    std::vector<long double> stakes_;
};

}  // namespace odds
