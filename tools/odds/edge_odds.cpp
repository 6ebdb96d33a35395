#include "tools/odds/edge_odds.h"

#include <algorithm>
#include <future>

#include "tools/odds/seen_table.h"

namespace odds {

std::vector<EdgeCase> EdgeCases() {
    using Kind = EdgeCase::Kind;
    const std::pair<Bets, const char*> patterns[] = {{{1, 0, 0}, "one point on hand 0"},
                                                     {{0, 1, 0}, "one point on hand 1"},
                                                     {{0, 0, 1}, "one point on hand 2"},
                                                     {{1, 1, 1}, "a point on each hand"}};
    std::vector<EdgeCase> cases;
    for (const auto& [bets, name] : patterns) {
        for (const Strategy strategy : kStrategies) {
            cases.push_back({Kind::kFixedBets, BetRule::Fixed(bets), strategy, name});
        }
    }
    for (int opening = 0; opening < kClassCount; ++opening) {
        cases.push_back({Kind::kHand0Opening, BetRule().BetWhenOpening(0, {opening}, 1),
                         Strategy::kBest,
                         std::string("a point on hand 0 opening ") + ClassName(opening), opening});
    }
    BetRule high;
    for (int h = 0; h < game::kPlayerHandCount; ++h) {
        high.BetWhenOpening(h, {kAceClass, kNineClass, kTenClass}, 1);
    }
    cases.push_back(
        {Kind::kOpeningRule, high, Strategy::kBest, "a point on each hand opening A, 9 or T"});
    return cases;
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
    return edgeCase.bets + ", " + StrategyName(edgeCase.strategy);
}

SolvedCases::SolvedCases(const std::vector<EdgeCase>& cases)
    : cases_(cases), values_(cases.size()), stakes_(cases.size()) {
    std::vector<std::pair<BetRule, std::vector<std::size_t>>> byRule;
    for (std::size_t i = 0; i < cases_.size(); ++i) {
        const auto same = std::ranges::find_if(
            byRule, [&](const auto& entry) { return entry.first == cases_[i].rule; });
        if (same == byRule.end()) {
            byRule.push_back({cases_[i].rule, {i}});
        } else {
            same->second.push_back(i);
        }
    }
    std::vector<DealerOdds*> dealerOf(cases_.size());
    for (const auto& [rule, indexes] : byRule) {
        DealerOdds& dealer = dealers_.emplace_back();
        for (const std::size_t i : indexes) {
            dealerOf[i] = &dealer;
        }
    }
    for (std::size_t i = 0; i < cases_.size(); ++i) {
        odds_.emplace_back(*dealerOf[i], cases_[i].rule, cases_[i].strategy);
    }
    std::vector<std::future<void>> workers;
    for (const auto& [rule, indexes] : byRule) {
        workers.push_back(std::async(std::launch::async, [this, indexes = indexes] {
            for (const std::size_t i : indexes) {
                values_[i] = odds_[i].RoundValue();
                stakes_[i] = odds_[i].ExpectedStake();
            }
        }));
    }
    for (std::future<void>& worker : workers) {
        worker.get();
    }
}

}  // namespace odds
