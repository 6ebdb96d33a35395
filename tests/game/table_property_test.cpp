#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <span>
#include <string>

#include "fakes.h"
#include "game/hand_totals.h"
#include "game/points.h"

namespace game::testing {
namespace {

using testsupport::SeededRandom;

// Remembers the phase and result of the table as each redraw saw them.
class WatchingEffects : public RecordingEffects {
  public:
    void RedrawViews() override {
        ++redraws;
        lastPhase = state->Pphase;
        lastResult = state->Presult;
    }
    void SetTimerEnabled(bool) override {}
    void SetStatusToolTip(const std::string& text) override { tooltip = text; }
    void StorePoints(std::int32_t points) override { stored = points; }
    void ShowGameOver() override { ++gameOvers; }
    void CloseForm1() override {}

    const TableState* state = nullptr;
    std::int32_t stored = -1;
    std::string lastPhase;
    std::string lastResult;
    int gameOvers = 0;
};

int CardsOf(const TableState& s, int hand) {
    int n = 0;
    while (n < kCardsPerHand && s.Pslot[FirstSlotOf(hand) + n] != kEmptySlot) {
        ++n;
    }
    return n;
}

// A hand that draws by the house rule stops at three cards or at the first total of 17..21.
::testing::AssertionResult PlayedByTheHouseRule(const TableState& s, int hand) {
    const int n = CardsOf(s, hand);
    const std::span<const int> cards(s.Pslot.data() + FirstSlotOf(hand), n);
    for (int k = 1; k <= n; ++k) {
        const bool standing = IsStandingTotal(CountHand(cards.first(k)).total);
        if (k < n && standing) {
            return ::testing::AssertionFailure() << "hand " << hand << " drew past " << k;
        }
        if (k == n && !standing && n < kCardsPerHand) {
            return ::testing::AssertionFailure() << "hand " << hand << " stopped at " << n;
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Invariants(const Table& table) {
    const TableState& s = table.state;
    if (s.Ppoint < 0) {
        return ::testing::AssertionFailure() << "points " << s.Ppoint;
    }
    // After a settlement the finished round's bets stay on the table until the next reset;
    // they are no longer a claim on the points.
    if (s.Pphase != kPhaseGet0 && PointsLeft(s.Ppoint, s.Pbet) < 0) {
        return ::testing::AssertionFailure() << "bets exceed the points " << s.Ppoint;
    }
    if (s.Pnext < 0 || s.Pnext > 12) {
        return ::testing::AssertionFailure() << "Pnext " << s.Pnext;
    }
    if (s.Phand < 0 || s.Phand > 4) {
        return ::testing::AssertionFailure() << "Phand " << s.Phand;
    }
    for (int h = 0; h < kHandCount; ++h) {
        const int n = CardsOf(s, h);
        for (int k = n; k < kCardsPerHand; ++k) {
            if (s.Pslot[FirstSlotOf(h) + k] != kEmptySlot) {
                return ::testing::AssertionFailure() << "hand " << h << " has a gap";
            }
        }
        if (n < 1) {
            return ::testing::AssertionFailure() << "hand " << h << " lost its opening card";
        }
    }
    const bool dealing = s.Pphase == kPhaseGet || s.Pphase == kPhaseGetB;
    if (table.TimerEnabled() != dealing) {
        return ::testing::AssertionFailure()
               << "timer " << table.TimerEnabled() << " in " << s.Pphase;
    }
    return ::testing::AssertionSuccess();
}

std::uint64_t SeedFromEnvironment() {
    const char* text = std::getenv("KOBANTO_GAME_SEED");
    return text != nullptr ? std::strtoull(text, nullptr, 10) : 20240601u;
}

// Thousands of rounds of random clicks and ticks. Set KOBANTO_GAME_SEED to try other seeds.
TEST(TableProperty, RandomPlayKeepsTheTableSound) {
    const std::uint64_t seed = SeedFromEnvironment();
    SCOPED_TRACE("KOBANTO_GAME_SEED=" + std::to_string(seed));
    std::mt19937_64 events(seed);
    SeededRandom random(seed ^ 0x9E3779B97F4A7C15ull);
    WatchingEffects effects;
    Table table(effects, random);
    effects.state = &table.state;

    table.state.Ppoint = 5;
    table.ResetTable();
    table.state.Pphase = std::string(kPhaseBet);
    table.DealOpening();

    constexpr int kRounds = 4000;
    int settled = 0;
    while (settled < kRounds) {
        const int choice = std::uniform_int_distribution<int>(0, 7)(events);
        if (choice >= 6) {
            if (!table.TimerEnabled()) {
                continue;  // the timer only ticks while it is on
            }
            const bool settles = table.state.Phand > kDealerHand;
            if (settles) {
                for (int h = 0; h < kHandCount; ++h) {
                    if (table.state.Pbet[h] == 0) {
                        ASSERT_TRUE(PlayedByTheHouseRule(table.state, h)) << "round " << settled;
                    } else {
                        ASSERT_GE(CardsOf(table.state, h), 2) << "a bet hand was skipped";
                    }
                }
            }
            const int redrawsBefore = effects.redraws;
            const int gameOversBefore = effects.gameOvers;
            table.Tick();
            if (settles) {
                ++settled;
                ASSERT_EQ(table.state.Pphase, kPhaseGet0);
                ASSERT_EQ(effects.stored, table.state.Ppoint) << "settled points not stored";
                if (effects.gameOvers == gameOversBefore) {
                    ASSERT_EQ(effects.redraws, redrawsBefore + 1) << "settled round not shown";
                    ASSERT_EQ(effects.lastPhase, kPhaseGet0);
                    ASSERT_EQ(effects.lastResult, table.state.Presult);
                } else {
                    ASSERT_EQ(table.state.Ppoint, 0);
                    // A fresh start: the points are restored to 20 for the next game.
                    table.state.Ppoint = 20;
                }
            }
        } else if (choice == 4) {
            table.StepRound();
        } else if (choice == 5) {
            table.PressTable();
        } else {
            table.ClickHand(choice);
        }
        ASSERT_TRUE(Invariants(table)) << "round " << settled;
    }
    EXPECT_GT(effects.gameOvers, 0) << "the run should also reach game overs";
}

}  // namespace
}  // namespace game::testing
