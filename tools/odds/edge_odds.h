#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "tools/odds/dealer_odds.h"
#include "tools/odds/round_odds.h"

namespace odds {

inline constexpr Strategy kStrategies[] = {Strategy::kBest, Strategy::kAlwaysStand,
                                           Strategy::kHitBelow17};

// A way of betting and a strategy whose odds the tool reports.
struct EdgeCase {
    enum class Kind {
        kFixedBets,     // the same bets every round
        kHand0Opening,  // a point on hand 0 only when it opens with `opening`
        kOpeningRule,   // a point on each hand that opens with an ace, a nine or a ten-valued card
    };
    Kind kind;
    BetRule rule;
    Strategy strategy;
    std::string bets;  // the way of betting, in words
    int opening = 0;   // kHand0Opening: the value class
};

// A point on each hand alone and on all three, each with every strategy; then, with the best
// play, a point on hand 0 by its opening card, and a point on each hand opening A, 9 or T.
std::vector<EdgeCase> EdgeCases();
std::string StrategyName(Strategy strategy);
std::string CaseName(const EdgeCase& edgeCase);

// Every case worked out for a whole round, the ways of betting side by side in threads of their
// own. The odds stay, so that the choices they found can be looked up afterwards.
class SolvedCases {
  public:
    explicit SolvedCases(const std::vector<EdgeCase>& cases);

    std::size_t Size() const { return values_.size(); }
    const EdgeCase& Case(std::size_t i) const { return cases_[i]; }
    // The expected net of a round, in points.
    long double RoundValue(std::size_t i) const { return values_[i]; }
    // The house edge per point bet: above 0 when the house wins.
    long double HouseEdge(std::size_t i) const { return -values_[i] / stakes_[i]; }
    const RoundOdds& Odds(std::size_t i) const { return odds_[i]; }

  private:
    std::vector<EdgeCase> cases_;
    std::deque<DealerOdds> dealers_;  // one per way of betting: memo tables are not shared
    std::deque<RoundOdds> odds_;
    std::vector<long double> values_;
    std::vector<long double> stakes_;
};

}  // namespace odds
