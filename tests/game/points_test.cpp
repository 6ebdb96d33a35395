#include "game/points.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "fakes.h"

namespace game::testing {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct SettleCase {
    const char* name;
    std::int32_t points;
    std::array<int, 4> totals;  // hands 0..2, then the dealer
    std::array<int, 4> bets;
    std::int32_t pointsAfter;
    const char* result;
    bool gameOver;
};

TEST(Settlement, PaysEachHandAgainstTheDealer) {
    const SettleCase cases[] = {
        {"bust loses to a bust dealer", 20, {22, 0, 0, 23}, {1, 0, 0, 0}, 19, "lost", false},
        {"equal totals stand off", 20, {20, 0, 0, 20}, {2, 0, 0, 0}, 20, "draw", false},
        {"dealer bust pays", 20, {18, 0, 0, 26}, {2, 0, 0, 0}, 22, "win", false},
        {"18 against 18", 20, {18, 0, 0, 18}, {2, 0, 0, 0}, 20, "draw", false},
        {"18 against 19", 20, {18, 0, 0, 19}, {2, 0, 0, 0}, 18, "lost", false},
        {"three wins of 3", 20, {20, 19, 21, 17}, {3, 3, 3, 0}, 29, "win", false},
        {"no bonus for 21", 20, {21, 0, 0, 20}, {1, 0, 0, 0}, 21, "win", false},
        {"win 3, lose 3 nets a draw", 20, {20, 15, 0, 18}, {3, 3, 0, 0}, 20, "draw", false},
        {"win 2, lose 2 nets a draw", 20, {27, 19, 18, 18}, {2, 2, 3, 0}, 20, "draw", false},
        {"no bets draw whatever is dealt", 20, {25, 12, 19, 17}, {0, 0, 0, 0}, 20, "draw", false},
        {"hands without a bet add nothing", 20, {25, 12, 19, 17}, {0, 1, 0, 0}, 19, "lost", false},
        {"falling to exactly 0 ends the game", 3, {22, 16, 0, 20}, {2, 1, 0, 0}, 0, "lost", true},
        {"a round at 0 points ends it too", 0, {20, 0, 0, 20}, {0, 0, 0, 0}, 0, "draw", true},
        {"the largest points stay put on a win",
         kMax,
         {20, 20, 20, 18},
         {3, 3, 3, 0},
         kMax,
         "win",
         false},
        {"the smallest points stay put on a loss",
         kMin,
         {22, 22, 22, 18},
         {3, 3, 3, 0},
         kMin,
         "lost",
         true},
    };
    for (const SettleCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTable t(c.points, {});
        t.table.state.Ptotal = c.totals;
        t.table.state.Pbet = c.bets;
        std::string resultAtGameOver;
        t.effects.onGameOver = [&] { resultAtGameOver = t.table.state.Presult; };

        t.table.SettleRound();

        EXPECT_EQ(t.table.state.Ppoint, c.pointsAfter);
        EXPECT_EQ(t.table.state.Presult, c.result);
        EXPECT_EQ(t.effects.tooltip, std::to_string(c.pointsAfter) + "Pt.");
        EXPECT_EQ(t.table.state.Pbet, c.bets) << "the bets stay until the next reset";
        std::vector<std::string> expected{"tooltip:" + std::to_string(c.pointsAfter) + "Pt.",
                                          "store:" + std::to_string(c.pointsAfter)};
        if (c.gameOver) {
            expected.insert(expected.end(), {"gameover", "close"});
            EXPECT_EQ(resultAtGameOver, c.result) << "the result is set before the message";
        }
        EXPECT_EQ(t.effects.log, expected);
    }
}

TEST(Settlement, AddPointsClampsAtTheInt32Limits) {
    EXPECT_EQ(AddPoints(kMax, 9), kMax);
    EXPECT_EQ(AddPoints(kMax - 3, 9), kMax);
    EXPECT_EQ(AddPoints(kMin, -9), kMin);
    EXPECT_EQ(AddPoints(kMin + 2, -9), kMin);
    EXPECT_EQ(AddPoints(0, std::numeric_limits<std::int64_t>::max()), kMax);
    EXPECT_EQ(AddPoints(kMin, std::numeric_limits<std::int64_t>::min()), kMin);
    EXPECT_EQ(AddPoints(5, -5), 0);
    EXPECT_EQ(AddPoints(20, 9), 29);
}

struct BetCase {
    const char* name;
    std::int32_t points;
    std::array<int, 4> bets;
    int hand;
    std::array<int, 4> betsAfter;
    const char* tooltip;  // "" when the click leaves the bets (and the tooltip) alone
};

TEST(Betting, ClicksCycleBetsWhilePointsAreLeft) {
    const BetCase cases[] = {
        {"no points left: a bet is taken back", 5, {3, 2, 0, 0}, 0, {0, 2, 0, 0}, "3Pt."},
        {"no points left: the other bet too", 5, {3, 2, 0, 0}, 1, {3, 0, 0, 0}, "2Pt."},
        {"no points left: no bet stays none", 5, {3, 2, 0, 0}, 2, {3, 2, 0, 0}, ""},
        {"points left: 3 wraps to 0", 20, {3, 0, 0, 0}, 0, {0, 0, 0, 0}, "20Pt."},
        {"points left: one more", 20, {0, 2, 0, 0}, 1, {0, 3, 0, 0}, "17Pt."},
        {"the last point can be bet", 1, {0, 0, 0, 0}, 2, {0, 0, 1, 0}, "0Pt."},
        {"the dealer's hand takes no bet", 20, {0, 0, 0, 0}, 3, {0, 0, 0, 0}, ""},
        {"largest points", kMax, {3, 3, 2, 0}, 2, {3, 3, 3, 0}, "2147483638Pt."},
        {"smallest points: no bet placed", kMin, {1, 0, 0, 0}, 1, {1, 0, 0, 0}, ""},
        {"smallest points: bet taken back", kMin, {1, 0, 0, 0}, 0, {0, 0, 0, 0}, "-2147483648Pt."},
    };
    for (const BetCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTable t(c.points, {}, c.bets);
        t.table.ClickHand(c.hand);
        EXPECT_EQ(t.table.state.Pbet, c.betsAfter);
        EXPECT_EQ(t.effects.tooltip, c.tooltip);
        EXPECT_EQ(t.effects.redraws, c.hand == kDealerHand ? 0 : 1);
    }
}

TEST(Betting, RepeatedClicksCycleZeroToThreeAndShowThePointsLeft) {
    ScriptedTable t(20, {});
    const int expectedBets[] = {1, 2, 3, 0, 1};
    const char* expectedTips[] = {"19Pt.", "18Pt.", "17Pt.", "20Pt.", "19Pt."};
    for (int i = 0; i < 5; ++i) {
        t.table.ClickHand(0);
        EXPECT_EQ(t.table.state.Pbet[0], expectedBets[i]);
        EXPECT_EQ(t.effects.tooltip, expectedTips[i]);
    }
    // Bets on the other hands raise only while points are left: 2 points, then 0.
    t.table.state.Ppoint = 3;  // bet 1 on hand 0 leaves 2
    t.table.ClickHand(1);
    t.table.ClickHand(1);
    t.table.ClickHand(2);
    EXPECT_EQ(t.table.state.Pbet, (std::array<int, 4>{1, 2, 0, 0}));
    EXPECT_EQ(t.effects.tooltip, "0Pt.");
}

}  // namespace
}  // namespace game::testing
