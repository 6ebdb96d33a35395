#include "tools/odds/edge_odds.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "tools/odds/seen_table.h"

namespace odds {

namespace {

constexpr int kBlindPart = kClassCount;  // the part of a case whose dealer's card is unseen

// Runs every job, as many at once as the machine has cores, the first ones first.
void RunAll(const std::vector<std::function<void()>>& jobs) {
    std::atomic<std::size_t> next{0};
    const std::size_t threads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, jobs.size());
    std::vector<std::jthread> workers;
    for (std::size_t t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (std::size_t job = next++; job < jobs.size(); job = next++) {
                jobs[job]();
            }
        });
    }
}

// The later the last hand that may hold a bet, the more hands are played before it and the
// longer its odds take: those go first, so that no long job starts last.
int Weight(const BetRule& rule) {
    int weight = 0;
    for (int h = 0; h < game::kPlayerHandCount; ++h) {
        for (int opening = 0; opening < kClassCount; ++opening) {
            for (int dealer = 0; dealer < kClassCount; ++dealer) {
                if (rule.BetOn(h, opening, dealer) > 0) {
                    weight = std::max(weight, 1 + h);
                }
            }
        }
    }
    return weight;
}

}  // namespace

OpeningsByDealer Hand0ByDealer() {
    OpeningsByDealer hand0{};
    std::vector<std::function<void()>> jobs;
    for (int dealer = 0; dealer < kClassCount; ++dealer) {
        jobs.push_back([&hand0, dealer] {
            DealerOdds dealerOdds;
            RoundOdds odds(dealerOdds, BetRule::Fixed({1, 0, 0}), Strategy::kBest, Sight::kTooltip);
            for (int opening = 0; opening < kClassCount; ++opening) {
                hand0[dealer][opening] = odds.ValueWhenOpening(opening, dealer);
            }
        });
    }
    RunAll(jobs);
    return hand0;
}

BetRule BetWhenAhead(const OpeningsByDealer& hand0) {
    BetRule rule;
    for (int dealer = 0; dealer < kClassCount; ++dealer) {
        for (int opening = 0; opening < kClassCount; ++opening) {
            if (hand0[dealer][opening] > 0) {
                rule.BetWhenSeen(0, opening, dealer, 1);
            }
        }
    }
    return rule;
}

std::vector<EdgeCase> EdgeCases(const OpeningsByDealer& hand0) {
    using Kind = EdgeCase::Kind;
    const std::pair<Bets, const char*> patterns[] = {{{1, 0, 0}, "one point on hand 0"},
                                                     {{0, 1, 0}, "one point on hand 1"},
                                                     {{0, 0, 1}, "one point on hand 2"},
                                                     {{1, 1, 1}, "a point on each hand"}};
    std::vector<EdgeCase> cases;
    for (const auto& [bets, name] : patterns) {
        for (const Strategy strategy : kStrategies) {
            cases.push_back(
                {Kind::kFixedBets, BetRule::Fixed(bets), strategy, Sight::kBlind, name});
        }
        cases.push_back(
            {Kind::kFixedBets, BetRule::Fixed(bets), Strategy::kBest, Sight::kTooltip, name});
    }
    for (int opening = 0; opening < kClassCount; ++opening) {
        cases.push_back({Kind::kHand0Opening, BetRule().BetWhenOpening(0, {opening}, 1),
                         Strategy::kBest, Sight::kBlind,
                         std::string("a point on hand 0 opening ") + ClassName(opening), opening});
    }
    BetRule high;
    for (int h = 0; h < game::kPlayerHandCount; ++h) {
        high.BetWhenOpening(h, {kAceClass, kNineClass, kTenClass}, 1);
    }
    cases.push_back({Kind::kOpeningRule, high, Strategy::kBest, Sight::kBlind,
                     "a point on each hand opening A, 9 or T"});
    cases.push_back({Kind::kAheadRule, BetWhenAhead(hand0), Strategy::kBest, Sight::kTooltip,
                     "a point on hand 0 where it and the dealer's card promise a gain"});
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
    return edgeCase.bets + ", " + StrategyName(edgeCase.strategy) +
           (edgeCase.sight == Sight::kTooltip ? ", the dealer's total read" : "");
}

SolvedCases::SolvedCases(const std::vector<EdgeCase>& cases, Keep keep)
    : cases_(cases), parts_(cases.size()), values_(cases.size()), stakes_(cases.size()) {
    // Each share of a case (all of it played blind, or the rounds of one dealer's card read) is a
    // job with odds of its own; the dearest go first.
    std::vector<std::size_t> order(cases_.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
        const auto cost = [&](std::size_t i) {
            return std::pair{Weight(cases_[i].rule), cases_[i].sight == Sight::kTooltip};
        };
        return cost(a) > cost(b);
    });
    std::vector<std::function<void()>> jobs;
    std::vector<std::array<long double, kBlindPart + 1>> partValues(cases_.size());
    for (const std::size_t i : order) {
        const bool blind = cases_[i].sight == Sight::kBlind;
        for (int part = blind ? kBlindPart : 0; part < (blind ? kBlindPart + 1 : kBlindPart);
             ++part) {
            RoundOdds& odds =
                odds_.emplace_back(dealers_.emplace_back(), cases_[i].rule, cases_[i].strategy,
                                   cases_[i].sight, keep == Keep::kChoices);
            parts_[i][part] = &odds;
            jobs.push_back([&odds, &value = partValues[i][part], part] {
                value =
                    odds.PartValue(part == kBlindPart ? std::nullopt : std::optional<int>(part));
                odds.ForgetValues();
            });
        }
    }
    RunAll(jobs);
    for (std::size_t i = 0; i < cases_.size(); ++i) {
        for (const long double part : partValues[i]) {
            values_[i] += part;  // the parts not played stay 0
        }
        const bool blind = cases_[i].sight == Sight::kBlind;
        stakes_[i] = parts_[i][blind ? kBlindPart : 0]->ExpectedStake();
    }
}

std::optional<bool> SolvedCases::KnownHits(std::size_t i, const Spot& spot) const {
    const int part = spot.dealer ? *spot.dealer : kBlindPart;
    if (part < 0 || part > kBlindPart || parts_[i][part] == nullptr) {
        return std::nullopt;
    }
    return parts_[i][part]->KnownHits(spot);
}

}  // namespace odds
