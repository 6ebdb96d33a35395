#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "round_player.h"
#include "tools/odds/edge_odds.h"

// The number of shuffled decks; every deck is played once under each way of betting, strategy
// and sight. Which cases are played: 0 the bets on hand 0 alone, whose exact odds take seconds
// even under the sanitizers; 1 those and every bet pattern played blind; 2 every case. The
// width of the interval each figure must fall in, in standard errors of the simulated mean.
#ifndef KOBANTO_ODDS_MONTE_CARLO_DECKS
#define KOBANTO_ODDS_MONTE_CARLO_DECKS 1000000
#endif
#ifndef KOBANTO_ODDS_MONTE_CARLO_CASES
#define KOBANTO_ODDS_MONTE_CARLO_CASES 1
#endif
#ifndef KOBANTO_ODDS_MONTE_CARLO_WIDTH
#define KOBANTO_ODDS_MONTE_CARLO_WIDTH 3.2905267314919255  // two-sided 99.9 % of the normal
#endif

namespace odds::testing {
namespace {

constexpr std::int64_t kDecks = KOBANTO_ODDS_MONTE_CARLO_DECKS;
constexpr std::int64_t kDecksPerStretch = 10000;
constexpr std::uint64_t kSeed = 20261220;
constexpr double kWidth = KOBANTO_ODDS_MONTE_CARLO_WIDTH;

struct Tally {
    std::int64_t rounds = 0;
    std::int64_t net = 0;
    std::int64_t netSquared = 0;
    std::int64_t unknownSpots = 0;
};

// One stretch of decks from its own seed, so that the sums do not depend on how the stretches
// are spread over threads: they are whole numbers, added exactly in any order.
void PlayStretch(std::int64_t stretch, const SolvedCases& solved, std::vector<Tally>& tallies) {
    game::NoEffects effects;
    SeededRandom random(kSeed + static_cast<std::uint64_t>(stretch) * 0x632BE59BD9B4E019ull);
    game::Table table(effects, random);
    table.state.Pphase = std::string(game::kPhaseGet0);
    for (std::int64_t deck = 0; deck < kDecksPerStretch; ++deck) {
        table.StepRound();  // the button after a settled round: a new shuffle, the opening deal
        for (std::size_t k = 0; k < solved.Size(); ++k) {
            const std::optional<int> net = PlayRound(table, solved, k);
            Tally& tally = tallies[k];
            ++tally.rounds;
            if (!net) {
                ++tally.unknownSpots;
                continue;
            }
            tally.net += *net;
            tally.netSquared += static_cast<std::int64_t>(*net) * *net;
        }
        table.state.Pphase = std::string(game::kPhaseGet0);
    }
}

std::vector<Tally> PlayAll(const SolvedCases& solved) {
    const std::int64_t stretches = (kDecks + kDecksPerStretch - 1) / kDecksPerStretch;
    std::vector<std::vector<Tally>> byStretch(stretches, std::vector<Tally>(solved.Size()));
    std::atomic<std::int64_t> next{0};
    const unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (std::int64_t s = next++; s < stretches; s = next++) {
                PlayStretch(s, solved, byStretch[s]);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    std::vector<Tally> total(solved.Size());
    for (const std::vector<Tally>& stretch : byStretch) {
        for (std::size_t k = 0; k < total.size(); ++k) {
            total[k].rounds += stretch[k].rounds;
            total[k].net += stretch[k].net;
            total[k].netSquared += stretch[k].netSquared;
            total[k].unknownSpots += stretch[k].unknownSpots;
        }
    }
    return total;
}

bool BetsOnHand0Alone(const BetRule& rule) {
    for (int h = 1; h < game::kPlayerHandCount; ++h) {
        for (int opening = 0; opening < kClassCount; ++opening) {
            for (int dealer = 0; dealer < kClassCount; ++dealer) {
                if (rule.BetOn(h, opening, dealer) != 0 || rule.BetOn(h, opening, std::nullopt)) {
                    return false;
                }
            }
        }
    }
    return true;
}

std::vector<EdgeCase> CasesPlayed() {
    std::vector<EdgeCase> cases = EdgeCases(Hand0ByDealer());
    std::erase_if(cases, [](const EdgeCase& c) {
        const int needed = BetsOnHand0Alone(c.rule) ? 0 : c.sight == Sight::kBlind ? 1 : 2;
        return needed > KOBANTO_ODDS_MONTE_CARLO_CASES;
    });
    return cases;
}

// Rounds dealt from the game's own shuffle and played through its own flow, the player reading
// the dealer view's tooltip where the case does, agree with the exact figure of every case. The
// seed is fixed, so the outcome is the same on every run; it cannot pass on one run and fail by
// bad luck on the next. Were the figures right and the seed drawn at random, each would pass
// with a chance of 99.9 % at the default width and 99.73 % at three standard errors. The exact
// figures are for a uniformly shuffled deck, and the game's 501 random exchanges come within a
// total variation of about 1e-7 of uniform, far below the intervals here.
TEST(MonteCarlo, RoundsPlayedThroughTheTableAgreeWithTheExactFigures) {
    const SolvedCases solved(CasesPlayed(), SolvedCases::Keep::kChoices);
    const std::vector<Tally> tallies = PlayAll(solved);
    for (std::size_t k = 0; k < solved.Size(); ++k) {
        const std::string name = CaseName(solved.Case(k));
        SCOPED_TRACE(name);
        const Tally& tally = tallies[k];
        ASSERT_EQ(tally.unknownSpots, 0) << "a spot the exact odds never reached";
        const double n = static_cast<double>(tally.rounds);
        const double mean = static_cast<double>(tally.net) / n;  // per round, not per point
        const double variance =
            (static_cast<double>(tally.netSquared) / n - mean * mean) * n / (n - 1);
        const double halfWidth = kWidth * std::sqrt(variance / n);
        EXPECT_NEAR(mean, static_cast<double>(solved.RoundValue(k)), halfWidth)
            << tally.rounds << " rounds";
        std::printf("%-26s exact %+.6Lf  simulated %+.6f +- %.6f (%+.2f standard errors)\n",
                    name.c_str(), solved.RoundValue(k), mean, halfWidth,
                    (mean - static_cast<double>(solved.RoundValue(k))) / halfWidth * kWidth);
    }
}

}  // namespace
}  // namespace odds::testing
