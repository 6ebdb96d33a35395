#include "game/shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "fakes.h"

namespace game::testing {
namespace {

// The value that picks deck position p.
double At(int p) {
    return (p + 0.5) / kDeckSize;
}

TEST(Shuffle, ExchangesDrawnPairsInOrderAndUseExactly501) {
    // Exchanges 0 and 1 swap (0,1) then (1,2); exchanges 2..499 draw 0 twice and change nothing;
    // the last exchange, number 500, swaps (50,51). A pairing off by one draw would give a
    // different deck; a 502nd exchange would see the value left for later (swapping 7 and 9).
    std::vector<double> values{At(0), At(1), At(1), At(2)};
    values.resize(1000, At(0));
    values.push_back(At(50));
    values.push_back(At(51));
    values.push_back(At(7));
    values.push_back(At(9));
    ScriptedRandom random(values);
    RecordingEffects effects;
    Table table(effects, random);

    table.ResetTable();

    std::array<int, kDeckSize> expected{};
    std::iota(expected.begin(), expected.end(), 0);
    expected[0] = 1;
    expected[1] = 2;
    expected[2] = 0;
    expected[50] = 51;
    expected[51] = 50;
    EXPECT_EQ(table.state.Pdeck, expected);
    EXPECT_EQ(random.drawn(), 1002u);
    EXPECT_TRUE(effects.log.empty()) << "a reset does not redraw";
}

TEST(Shuffle, ResetClearsTheRoundButKeepsTheResult) {
    ScriptedTable t(20, {kTen, kTen, kTen, kTen, kFive}, {1, 2, 3, 0});
    t.table.DealCard();
    t.table.state.Presult = "win";
    t.table.ResetTable();
    const TableState& s = t.table.state;
    EXPECT_EQ(s.Pbet, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(std::all_of(s.Pslot.begin(), s.Pslot.end(), [](int c) { return c == 99; }));
    EXPECT_EQ(s.Pnext, 0);
    EXPECT_EQ(s.Presult, "win");
    std::array<int, kDeckSize> sorted = s.Pdeck;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < kDeckSize; ++i) {
        ASSERT_EQ(sorted[i], i) << "the deck is a permutation";
    }
}

TEST(Shuffle, DeckPositionStaysInsideTheDeck) {
    const double justBelowOne = std::nextafter(1.0, 0.0);
    EXPECT_EQ(DeckPosition(0.0), 0);
    EXPECT_EQ(DeckPosition(At(13)), 13);
    EXPECT_EQ(DeckPosition(justBelowOne), 51);
    // A source that breaks its promise of [0, 1) still cannot pick a position outside the deck.
    EXPECT_EQ(DeckPosition(1.0), 51);
    EXPECT_EQ(DeckPosition(7.5), 51);
    EXPECT_EQ(DeckPosition(-0.25), 0);
    EXPECT_EQ(DeckPosition(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(DeckPosition(std::numeric_limits<double>::infinity()), 51);
}

}  // namespace
}  // namespace game::testing
