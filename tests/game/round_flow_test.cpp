#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes.h"
#include "game/hand_totals.h"

namespace game::testing {
namespace {

enum class Act {
    Button,      // a click on the status view, or a double click on the table
    TablePress,  // a left press on the bare table: the button in "getB" only
    Tick,
    Click0,
    Click1,
    Click2,
    ClickDealer,
};

struct Step {
    Act act;
    const char* phase;  // after the step
    int hand;           // Phand after the step
    std::array<int, 4> cards;
    bool timer;
    std::vector<std::string> effects;  // exactly what the step did to the window, in order
};

void Do(Table& table, Act act) {
    switch (act) {
        case Act::Button:
            table.StepRound();
            break;
        case Act::TablePress:
            table.PressTable();
            break;
        case Act::Tick:
            table.Tick();
            break;
        case Act::Click0:
            table.ClickHand(0);
            break;
        case Act::Click1:
            table.ClickHand(1);
            break;
        case Act::Click2:
            table.ClickHand(2);
            break;
        case Act::ClickDealer:
            table.ClickHand(3);
            break;
    }
}

void Play(ScriptedTable& t, const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        t.effects.log.clear();
        Do(t.table, step.act);
        EXPECT_EQ(t.table.state.Pphase, step.phase);
        EXPECT_EQ(t.table.state.Phand, step.hand);
        const std::array<int, 4> cards{t.CardsOf(0), t.CardsOf(1), t.CardsOf(2), t.CardsOf(3)};
        EXPECT_EQ(cards, step.cards);
        EXPECT_EQ(t.table.TimerEnabled(), step.timer);
        EXPECT_EQ(t.effects.log, step.effects);
    }
}

const std::vector<std::string> kDealt{"timer:off", "redraw", "timer:on"};
const std::vector<std::string> kWaited{"timer:off", "timer:on"};
const std::vector<std::string> kRedraw{"redraw"};
const std::vector<std::string> kNothing{};

TEST(RoundFlow, BetHandWaitsForAStandOthersDrawByTheHouseRule) {
    // Hand 0 (bet 1): ten, nine. Hand 1: ten, seven stops at 17. Hand 2: five, two, three takes
    // its third card short of 17. Dealer: ten, six, five.
    ScriptedTable t(20, {kTen, kTen, kFive, kTen, kNine, kSeven, kTwo, kThree, kSix, kFive},
                    {1, 0, 0, 0});
    Play(t, {
                {Act::ClickDealer, "bet", 0, {1, 1, 1, 1}, false, kNothing},
                {Act::TablePress, "bet", 0, {1, 1, 1, 1}, false, kNothing},
                {Act::Button, "get", 0, {1, 1, 1, 1}, true, {"redraw", "timer:on"}},
                {Act::Button, "get", 0, {1, 1, 1, 1}, true, kNothing},
                {Act::Click0, "get", 0, {1, 1, 1, 1}, true, kRedraw},
                {Act::Tick, "get", 0, {2, 1, 1, 1}, true, kDealt},
                {Act::Tick, "getB", 0, {2, 1, 1, 1}, true, kWaited},
                {Act::Tick, "getB", 0, {2, 1, 1, 1}, true, kWaited},
                {Act::ClickDealer, "getB", 0, {2, 1, 1, 1}, true, kNothing},
                {Act::Button, "get", 1, {2, 1, 1, 1}, true, kNothing},
                {Act::Tick, "get", 2, {2, 2, 1, 1}, true, kDealt},
                {Act::Tick, "get", 2, {2, 2, 2, 1}, true, kDealt},
                {Act::Tick, "get", 3, {2, 2, 3, 1}, true, kDealt},
                {Act::Tick, "get", 3, {2, 2, 3, 2}, true, kDealt},
                {Act::Tick, "get", 4, {2, 2, 3, 3}, true, kDealt},
                {Act::Tick,
                 "get0",
                 4,
                 {2, 2, 3, 3},
                 false,
                 {"timer:off", "tooltip:19Pt.", "store:19", "redraw"}},
                {Act::Click1, "get0", 4, {2, 2, 3, 3}, false, kRedraw},
                {Act::TablePress, "get0", 4, {2, 2, 3, 3}, false, kNothing},
                {Act::ClickDealer, "get0", 4, {2, 2, 3, 3}, false, kNothing},
            });
    const TableState& s = t.table.state;
    EXPECT_EQ(s.Ptotal, (std::array<int, 4>{19, 17, 10, 21}));
    EXPECT_EQ(s.Ppoint, 19);
    EXPECT_EQ(s.Presult, "lost");
    // Opening cards from deck positions 0..3, the rest from 4 on in the order asked for.
    const int deckPositionOfSlot[12] = {0, 4, -1, 1, 5, -1, 2, 6, 7, 3, 8, 9};
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const int p = deckPositionOfSlot[slot];
        EXPECT_EQ(s.Pslot[slot], p < 0 ? kEmptySlot : s.Pdeck[p]) << "slot " << slot;
    }
    EXPECT_EQ(s.Pnext, 10);

    // The button starts the next round from a fresh deck.
    Play(t, {{Act::Button, "bet", 0, {1, 1, 1, 1}, false, {"timer:off", "redraw"}}});
    EXPECT_EQ(s.Pnext, 4);
    EXPECT_EQ(s.Pbet, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(s.Presult, "lost") << "the result stays until the next settlement";
    for (int h = 0; h < kHandCount; ++h) {
        EXPECT_EQ(s.Pslot[FirstSlotOf(h)], s.Pdeck[h]);
    }
}

TEST(RoundFlow, AHitGivesExactlyOneCardAndEndsTheHandsTurn) {
    // Hand 1 (bet 2): six, ace (17), hit with a ten: 27, bust. The dealer's ace, six is 17.
    ScriptedTable t(20, {kTen, kSix, kNine, kAce, kEight, kAce, kTen, kNine, kSix}, {0, 2, 0, 0});
    EXPECT_EQ(t.table.state.Ptotal[3], 11) << "the face-down ace alone counts 11";
    Play(t, {
                {Act::Button, "get", 0, {1, 1, 1, 1}, true, {"redraw", "timer:on"}},
                {Act::Tick, "get", 1, {2, 1, 1, 1}, true, kDealt},
                {Act::Tick, "get", 1, {2, 2, 1, 1}, true, kDealt},
                {Act::Tick, "getB", 1, {2, 2, 1, 1}, true, kWaited},
                {Act::Click1, "get", 2, {2, 3, 1, 1}, true, {"redraw", "redraw"}},
                {Act::Click1, "get", 2, {2, 3, 1, 1}, true, kRedraw},
                {Act::Click2, "get", 2, {2, 3, 1, 1}, true, kRedraw},
                {Act::Tick, "get", 3, {2, 3, 2, 1}, true, kDealt},
                {Act::Tick, "get", 4, {2, 3, 2, 2}, true, kDealt},
                {Act::Tick,
                 "get0",
                 4,
                 {2, 3, 2, 2},
                 false,
                 {"timer:off", "tooltip:18Pt.", "store:18", "redraw"}},
            });
    EXPECT_EQ(t.table.state.Ptotal, (std::array<int, 4>{18, 27, 18, 17}));
    EXPECT_EQ(t.table.state.Presult, "lost");
}

TEST(RoundFlow, AClickOnAnotherPlayerHandStands) {
    ScriptedTable t(20, {kTen, kTen, kTen, kTen, kNine, kNine, kNine, kSeven}, {1, 1, 1, 0});
    Play(t, {
                {Act::Button, "get", 0, {1, 1, 1, 1}, true, {"redraw", "timer:on"}},
                {Act::Tick, "get", 0, {2, 1, 1, 1}, true, kDealt},
                {Act::Tick, "getB", 0, {2, 1, 1, 1}, true, kWaited},
                {Act::Click2, "get", 1, {2, 1, 1, 1}, true, kRedraw},
                {Act::Tick, "get", 1, {2, 2, 1, 1}, true, kDealt},
                {Act::Tick, "getB", 1, {2, 2, 1, 1}, true, kWaited},
                {Act::TablePress, "get", 2, {2, 2, 1, 1}, true, kNothing},
                {Act::TablePress, "get", 2, {2, 2, 1, 1}, true, kNothing},
                {Act::Tick, "get", 2, {2, 2, 2, 1}, true, kDealt},
                {Act::Tick, "getB", 2, {2, 2, 2, 1}, true, kWaited},
                {Act::Click0, "get", 3, {2, 2, 2, 1}, true, kRedraw},
                {Act::Tick, "get", 4, {2, 2, 2, 2}, true, kDealt},
                {Act::Tick,
                 "get0",
                 4,
                 {2, 2, 2, 2},
                 false,
                 {"timer:off", "tooltip:23Pt.", "store:23", "redraw"}},
            });
    EXPECT_EQ(t.table.state.Presult, "win");
}

TEST(RoundFlow, ARoundWithoutBetsPlaysEveryHandAndDraws) {
    // Every hand, the dealer's included, draws to 17..21 or three cards.
    ScriptedTable t(20, {kTen, kTwo, kAce, kFive, kSeven, kThree, kFour, kSix, kFive, kTwo});
    Play(t, {
                {Act::Button, "get", 0, {1, 1, 1, 1}, true, {"redraw", "timer:on"}},
                {Act::Tick, "get", 1, {2, 1, 1, 1}, true, kDealt},  // ten, seven: 17
                {Act::Tick, "get", 1, {2, 2, 1, 1}, true, kDealt},  // two, three: 5
                {Act::Tick, "get", 2, {2, 3, 1, 1}, true, kDealt},  // + four: 9, three cards
                {Act::Tick, "get", 3, {2, 3, 2, 1}, true, kDealt},  // ace, six: 17
                {Act::Tick, "get", 3, {2, 3, 2, 2}, true, kDealt},  // five, five: 10
                {Act::Tick, "get", 4, {2, 3, 2, 3}, true, kDealt},  // + two: 12, three cards
                {Act::Tick,
                 "get0",
                 4,
                 {2, 3, 2, 3},
                 false,
                 {"timer:off", "tooltip:20Pt.", "store:20", "redraw"}},
            });
    EXPECT_EQ(t.table.state.Ptotal, (std::array<int, 4>{17, 9, 17, 12}));
    EXPECT_EQ(t.table.state.Ppoint, 20);
    EXPECT_EQ(t.table.state.Presult, "draw");
}

TEST(RoundFlow, GameOverShowsTheMessageThenClosesAndTheTickStops) {
    // Hand 0 stands on 16 against the dealer's 19 and loses the last point.
    ScriptedTable t(1, {kTen, kTen, kTen, kTen, kSix, kJack, kQueen, kNine}, {1, 0, 0, 0});
    Play(t, {
                {Act::Button, "get", 0, {1, 1, 1, 1}, true, {"redraw", "timer:on"}},
                {Act::Tick, "get", 0, {2, 1, 1, 1}, true, kDealt},
                {Act::Tick, "getB", 0, {2, 1, 1, 1}, true, kWaited},
                {Act::Button, "get", 1, {2, 1, 1, 1}, true, kNothing},
                {Act::Tick, "get", 2, {2, 2, 1, 1}, true, kDealt},
                {Act::Tick, "get", 3, {2, 2, 2, 1}, true, kDealt},
                {Act::Tick, "get", 4, {2, 2, 2, 2}, true, kDealt},
                // No redraw and no timer after the close, even though the close returned here.
                {Act::Tick,
                 "get0",
                 4,
                 {2, 2, 2, 2},
                 false,
                 {"timer:off", "tooltip:0Pt.", "store:0", "gameover", "close"}},
            });
    EXPECT_EQ(t.table.state.Ppoint, 0);
    EXPECT_EQ(t.table.state.Presult, "lost");
}

// A double click on the table in "getB" arrives as a press, a second press and a DblClick:
// three presses of the button. Only the first stands; the others find the phase "get".
TEST(RoundFlow, ADoubleClickStandsOnOneHandOnly) {
    ScriptedTable t(20, {kTen, kTen, kTen, kTen, kNine, kEight, kSeven, kSeven}, {1, 1, 1, 0});
    Play(t, {
                {Act::Button, "get", 0, {1, 1, 1, 1}, true, {"redraw", "timer:on"}},
                {Act::Tick, "get", 0, {2, 1, 1, 1}, true, kDealt},
                {Act::Tick, "getB", 0, {2, 1, 1, 1}, true, kWaited},
                {Act::TablePress, "get", 1, {2, 1, 1, 1}, true, kNothing},
                {Act::TablePress, "get", 1, {2, 1, 1, 1}, true, kNothing},
                {Act::Button, "get", 1, {2, 1, 1, 1}, true, kNothing},
                // Hand 1 still gets its second card and its own wait.
                {Act::Tick, "get", 1, {2, 2, 1, 1}, true, kDealt},
                {Act::Tick, "getB", 1, {2, 2, 1, 1}, true, kWaited},
                // A hit, then at once a click on the next hand: that is not a second action.
                {Act::Click1, "get", 2, {2, 3, 1, 1}, true, {"redraw", "redraw"}},
                {Act::Click2, "get", 2, {2, 3, 1, 1}, true, kRedraw},
            });
}

// Views redraw through the window, which handles pending events while it does; a tick or a
// click can therefore arrive in the middle of an operation.
TEST(RoundFlow, ATickArrivingInsideAHitWaitsForTheHitToFinish) {
    ScriptedTable t(20, {kTen, kTen, kTen, kTen, kSix, kNine, kTwo}, {1, 1, 0, 0});
    Play(t, {
                {Act::Button, "get", 0, {1, 1, 1, 1}, true, {"redraw", "timer:on"}},
                {Act::Tick, "get", 0, {2, 1, 1, 1}, true, kDealt},
                {Act::Tick, "getB", 0, {2, 1, 1, 1}, true, kWaited},
            });
    bool ticked = false;
    t.effects.onRedraw = [&] {
        if (!ticked) {
            ticked = true;
            t.table.Tick();
        }
    };
    t.table.ClickHand(0);
    t.effects.onRedraw = nullptr;
    EXPECT_TRUE(ticked);
    EXPECT_EQ(t.table.state.Phand, 1);
    EXPECT_EQ(t.table.state.Pphase, "get") << "hand 1 must not be waiting before its second card";
    EXPECT_TRUE(t.table.TimerEnabled());
    Play(t, {
                {Act::Tick, "get", 1, {3, 2, 1, 1}, true, kDealt},
                {Act::Tick, "getB", 1, {3, 2, 1, 1}, true, kWaited},
            });
}

TEST(RoundFlow, ANewRoundStartedInsideTheSettlementRedrawKeepsTheTimerOff) {
    ScriptedTable t(20, {kTen, kTen, kTen, kTen, kSeven, kSeven, kSeven, kSeven});
    t.table.StepRound();
    for (int i = 0; i < 4; ++i) {
        t.table.Tick();
    }
    ASSERT_EQ(t.table.state.Phand, 4);
    bool pressed = false;
    t.effects.onRedraw = [&] {
        if (!pressed && t.table.state.Pphase == kPhaseGet0) {
            pressed = true;
            t.table.StepRound();  // a click on the result badge
        }
    };
    t.table.Tick();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(t.table.state.Pphase, "bet");
    EXPECT_FALSE(t.table.TimerEnabled()) << "no dealing while the player bets";
}

}  // namespace
}  // namespace game::testing
