#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "tools/odds/dealer_odds.h"
#include "tools/odds/round_odds.h"

namespace odds {

// A bet pattern and strategy whose house edge the odds report.
struct EdgeCase {
    Bets bets;
    Strategy strategy;
};

inline constexpr Strategy kStrategies[] = {Strategy::kBest, Strategy::kAlwaysStand,
                                           Strategy::kHitBelow17};

// One point on each hand alone and on all three, each with every strategy.
std::vector<EdgeCase> EdgeCases();
int BetTotal(const Bets& bets);
std::string BetsName(const Bets& bets);  // "one point on hand 1", "bets 1, 1, 1"
std::string StrategyName(Strategy strategy);
std::string CaseName(const EdgeCase& edgeCase);

// Every case worked out for a whole round, the bet patterns side by side in threads of their
// own. The odds stay, so that the choices they found can be looked up afterwards.
class SolvedCases {
  public:
    explicit SolvedCases(const std::vector<EdgeCase>& cases);

    std::size_t Size() const { return values_.size(); }
    const EdgeCase& Case(std::size_t i) const { return cases_[i]; }
    // The expected net of a round, in points.
    long double RoundValue(std::size_t i) const { return values_[i]; }
    // The house edge per point bet: above 0 when the house wins.
    long double HouseEdge(std::size_t i) const { return -values_[i] / BetTotal(cases_[i].bets); }
    const RoundOdds& Odds(std::size_t i) const { return odds_[i]; }

  private:
    std::vector<EdgeCase> cases_;
    std::deque<DealerOdds> dealers_;  // one per bet pattern: memo tables are not shared
    std::deque<RoundOdds> odds_;
    std::vector<long double> values_;
};

}  // namespace odds
