#include "tools/odds/edge_odds.h"

#include <future>
#include <map>
#include <numeric>

namespace odds {

std::vector<EdgeCase> EdgeCases() {
    const Bets patterns[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    std::vector<EdgeCase> cases;
    for (const Bets& bets : patterns) {
        for (const Strategy strategy : kStrategies) {
            cases.push_back({bets, strategy});
        }
    }
    return cases;
}

int BetTotal(const Bets& bets) {
    return std::accumulate(bets.begin(), bets.end(), 0);
}

std::string BetsName(const Bets& bets) {
    if (BetTotal(bets) == 1) {
        for (int h = 0; h < game::kPlayerHandCount; ++h) {
            if (bets[h] == 1) {
                return "one point on hand " + std::to_string(h);
            }
        }
    }
    std::string name = "bets";
    for (const int bet : bets) {
        name += (name.size() > 4 ? ", " : " ") + std::to_string(bet);
    }
    return name;
}

std::string StrategyName(Strategy strategy) {
    switch (strategy) {
        case Strategy::kBest:
            return "best play";
        case Strategy::kAlwaysStand:
            return "always stand";
        case Strategy::kHitBelow17:
            return "hit below 17";
    }
    return "";
}

std::string CaseName(const EdgeCase& edgeCase) {
    return BetsName(edgeCase.bets) + ", " + StrategyName(edgeCase.strategy);
}

SolvedCases::SolvedCases(const std::vector<EdgeCase>& cases)
    : cases_(cases), values_(cases.size()) {
    std::map<Bets, DealerOdds*> dealerOf;
    for (const EdgeCase& edgeCase : cases_) {
        DealerOdds*& dealer = dealerOf[edgeCase.bets];
        if (dealer == nullptr) {
            dealer = &dealers_.emplace_back();
        }
        odds_.emplace_back(*dealer, edgeCase.bets, edgeCase.strategy);
    }
    std::vector<std::future<void>> workers;
    for (const auto& [bets, dealer] : dealerOf) {
        workers.push_back(std::async(std::launch::async, [this, bets = bets] {
            for (std::size_t i = 0; i < cases_.size(); ++i) {
                if (cases_[i].bets == bets) {
                    values_[i] = odds_[i].RoundValue();
                }
            }
        }));
    }
    for (std::future<void>& worker : workers) {
        worker.get();
    }
}

}  // namespace odds
