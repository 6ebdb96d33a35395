/*
 * Checks which pieces TableLayout places in a view, and where, for a given table state. Table and
 * Opening build the states, and WithBet and WithResult change one field of a copy. Each LayoutCase
 * pairs such a state with one view and its expected placements, and a single parameterised test
 * runs them all. Two separate tests cover the tooltips and the hands that have no cards.
 */
#include "view/table_layout.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace view {
namespace {

using game::TableState;
using Views = std::array<std::vector<Placement>, kViewCount>;

// A table with the given cards per slot (slot, code) and the remaining fields as in a fresh round.
TableState Table(std::initializer_list<std::pair<int, int>> cards, std::string phase = "bet",
                 int hand = 0);

// The opening cards of every hand: black aces for the players, a two of spades for the dealer.
TableState Opening(std::string phase = "bet", int hand = 0) {
    // Slots run three to a player hand, starting at 0, 3 and 6, with the dealer's from 9. Code 0
    // is an ace and code 1 a two.
    return Table({{0, 0}, {3, 0}, {6, 0}, {9, 1}}, std::move(phase), hand);
}

TableState Table(std::initializer_list<std::pair<int, int>> cards, std::string phase, int hand) {
    TableState s;
    // A slot listed twice keeps its last code.
    for (const auto& [slot, code] : cards) {
        s.Pslot[static_cast<std::size_t>(slot)] = code;
    }
    s.Pphase = std::move(phase);
    s.Phand = hand;
    return s;
}

struct LayoutCase {
    // This also becomes the test's name in GoogleTest, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    TableState state;
    int view;
    std::vector<Placement> expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// A bet of n shows as piece n - 1 at y 5, listed after the first card's pair and before the second
// card's. A bet of 3 in hand 2 therefore expects {2, 22, 5}.
TableState WithBet(TableState s, int hand, int bet) {
    s.Pbet[static_cast<std::size_t>(hand)] = bet;
    return s;
}

// The result picks the badge: win is piece 11, lost 10 and draw 9. The cases without a status
// still expect piece 8, placed at x 32 instead of 0, not an empty list.
TableState WithResult(TableState s, std::string result) {
    s.Presult = std::move(result);
    return s;
}

class TableLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TableLayoutCases, PlacesEveryPieceInOrder) {
    const LayoutCase& c = GetParam();
    // The whole list is compared, so an extra, missing or reordered piece fails the case. The
    // state's other views are not looked at.
    EXPECT_EQ(TableLayout(c.state).views[static_cast<std::size_t>(c.view)], c.expected);
}

// A placement reads piece, x, y. A face-up card is a pair: a rank piece, 12 + code % 13 below code
// 26 and 25 + code % 13 from there on, then suit piece 4 + code / 13. Code 40 gives 26 and 7.
// Player hands sit at x 0, 11 and 22, their cards stepping down by 5 from y 8.
INSTANTIATE_TEST_SUITE_P(
    Placements, TableLayoutCases,
    ::testing::Values(
        LayoutCase{"ThreeCardHandStacksAt8_13_18",
                   Table({{3, 9}, {4, 10}, {5, 11}, {0, 0}, {6, 0}, {9, 1}}),
                   kHandView1,
                   {{21, 11, 8}, {4, 11, 8}, {22, 11, 13}, {4, 11, 13}, {23, 11, 18}, {4, 11, 18}}},
        LayoutCase{"NoBetNoCoins", Opening(), kHandView2, {{12, 22, 8}, {4, 22, 8}}},
        LayoutCase{"BetOfThreeIsPieceTwoAboveTheFirstCard",
                   WithBet(Table({{6, 0}, {7, 1}, {0, 0}, {3, 0}, {9, 1}}), 2, 3),
                   kHandView2,
                   {{12, 22, 8}, {4, 22, 8}, {2, 22, 5}, {13, 22, 13}, {4, 22, 13}}},
        LayoutCase{"BetOfOneIsPieceZero",
                   WithBet(Opening(), 0, 1),
                   kHandView0,
                   {{12, 0, 8}, {4, 0, 8}, {0, 0, 5}}},
        LayoutCase{"CardCodesToPiecePairs",
                   Table({{0, 12}, {1, 13}, {2, 25}, {9, 1}}),
                   kHandView0,
                   {{24, 0, 8}, {4, 0, 8}, {12, 0, 13}, {5, 0, 13}, {24, 0, 18}, {5, 0, 18}}},
        LayoutCase{"RedCardCodesToPiecePairs",
                   Table({{3, 26}, {4, 51}, {9, 1}}),
                   kHandView1,
                   {{25, 11, 8}, {6, 11, 8}, {37, 11, 13}, {7, 11, 13}}},
        LayoutCase{"HoleCardOnceHoweverManyDealerCards",
                   Table({{0, 0}, {9, 1}, {10, 2}, {11, 3}}, "getB", 2),
                   kDealerView,
                   {{3, 11, -8}}},
        LayoutCase{"DealerOneCardFaceUpAt6",
                   Table({{0, 0}, {9, 1}}, "get", 3),
                   kDealerView,
                   {{13, 6, -2}, {4, 6, -2}}},
        LayoutCase{"DealerTwoCardsAt6And15",
                   Table({{0, 0}, {9, 1}, {10, 40}}, "get", 3),
                   kDealerView,
                   {{13, 6, -2}, {4, 6, -2}, {26, 15, -2}, {7, 15, -2}}},
        LayoutCase{"DealerThreeCardsMoveTo2_11_20",
                   Table({{0, 0}, {9, 1}, {10, 40}, {11, 14}}, "get0", 4),
                   kDealerView,
                   {{13, 2, -2}, {4, 2, -2}, {26, 11, -2}, {7, 11, -2}, {13, 20, -2}, {5, 20, -2}}},
        LayoutCase{"DealButtonWhileBetting", Opening(), kStatusView, {{8, 0, 18}}},
        LayoutCase{"WinBadge", WithResult(Opening("get0", 4), "win"), kStatusView, {{11, 0, 18}}},
        LayoutCase{"LostBadge", WithResult(Opening("get0", 4), "lost"), kStatusView, {{10, 0, 18}}},
        LayoutCase{"DrawBadge", WithResult(Opening("get0", 4), "draw"), kStatusView, {{9, 0, 18}}},
        LayoutCase{"NoStatusWhileDealing", Opening("get", 1), kStatusView, {{8, 32, 18}}},
        LayoutCase{"NoStatusWhileWaiting", Opening("getB", 1), kStatusView, {{8, 32, 18}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableLayout, TooltipsAreTheFinishedTotalsOfAllFourHands) {
    TableState s = Opening("getB", 1);
    s.Ptotal = {11, 21, 7, 18};  // the dealer's total shows while its card is face down
    const auto layout = TableLayout(s);
    // Entries follow the order of Ptotal, the dealer's last.
    EXPECT_EQ(layout.toolTips, (std::array<std::string, 4>{"11", "21", "7", "18"}));
}

TEST(TableLayout, EmptySlotsPlaceNothingAndCoinsOnlyComeWithTheFirstCard) {
    // A bet without any card of its hand shows no coin: coins belong to the first card.
    TableState s = WithBet(Table({{0, 0}, {9, 1}}), 1, 2);
    const auto layout = TableLayout(s);
    // Hand 1 has a bet of 2 but nothing in slots 3 to 5; hand 2 has neither bet nor cards.
    EXPECT_TRUE(layout.views[kHandView1].empty());
    EXPECT_TRUE(layout.views[kHandView2].empty());
}

}  // namespace
}  // namespace view
