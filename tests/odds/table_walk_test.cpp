#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "game/table.h"
#include "tools/odds/table_walk.h"

namespace odds::testing {
namespace {

// The table after the opening deal and the button, with a point on hand 0: the first tick deals
// hand 0 its second card.
game::Table DealtWithABetOnHand0() {
    game::Table table = NewTable();
    table.DealOpening();
    table.ClickHand(0);
    table.StepRound();
    return table;
}

// Each kind of step the odds walk through: how many ways it can come, how many cards it draws
// from the unseen pool, and that the ways' chances add up to one. Played blind, the dealer's
// face-down card is not drawn: it stays among the unseen cards.
TEST(TableWalk, EveryStepIsDealtOnceForEachWayItsSeenCardsCanCome) {
    using Step = std::function<void(game::Table&)>;
    struct Case {
        const char* name;
        game::Table table;
        Step step;
        Sight sight;
        int ways;
        int drawn;
    };
    game::Table twoCards = DealtWithABetOnHand0();
    twoCards.state.Pdeck[twoCards.state.Pnext] = CodeOf(kTenClass);
    twoCards.Tick();  // the second card
    const Step opening = [](game::Table& t) { t.DealOpening(); };
    const Step tick = [](game::Table& t) { t.Tick(); };
    const Step hit = [](game::Table& t) { t.ClickHand(t.state.Phand); };
    const Step stand = [](game::Table& t) { t.StepRound(); };
    game::Table waits = twoCards;
    waits.Tick();  // now "getB"
    const Case cases[] = {
        {"the opening deal, blind", NewTable(), opening, Sight::kBlind, 1000, 3},
        {"the opening deal, the dealer's total read", NewTable(), opening, Sight::kTooltip, 10000,
         4},
        {"the tick that deals hand 0 its second card", DealtWithABetOnHand0(), tick, Sight::kBlind,
         10, 1},
        {"the tick that starts the wait", twoCards, tick, Sight::kBlind, 1, 0},
        {"a hit", waits, hit, Sight::kTooltip, 10, 1},
        {"a stand", waits, stand, Sight::kTooltip, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pool deck = Pool::FullDeck();
        int ways = 0;
        long double chances = 0;
        ForEachDeal(c.table, deck, c.sight, c.step,
                    [&](const game::Table& after, long double chance, const Pool& rest) {
                        ++ways;
                        chances += chance;
                        EXPECT_EQ(rest.Size(), deck.Size() - c.drawn);
                        EXPECT_GE(after.state.Pnext, c.table.state.Pnext);
                    });
        EXPECT_EQ(ways, c.ways);
        EXPECT_LT(std::fabs(chances - 1), 1e-15L);
    }
}

// The dealer view's tooltip shows the total of its one card, and the odds read the card's class
// back from it: an ace totals 11, every ten-valued card 10.
TEST(TableWalk, TheDealersLoneCardIsReadFromItsTotal) {
    const std::pair<int, std::optional<int>> cases[] = {
        {11, kAceClass},   {10, kTenClass},    {2, 1},
        {9, kNineClass},   {1, std::nullopt},  {12, std::nullopt},
        {0, std::nullopt}, {-1, std::nullopt}, {99, std::nullopt},
    };
    for (const auto& [total, cls] : cases) {
        EXPECT_EQ(ClassOfLoneCard(total), cls) << total;
    }
    game::Table table = NewTable();
    table.state.Pdeck[3] = 0;  // the ace of spades to the dealer
    table.DealOpening();
    EXPECT_EQ(DealerSeen(table.state, Sight::kTooltip), kAceClass);
    EXPECT_EQ(DealerSeen(table.state, Sight::kBlind), std::nullopt);
}

}  // namespace
}  // namespace odds::testing
