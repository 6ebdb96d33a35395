// Real mouse input on the main window, through the window system's hit-testing of the shaped
// views: what each press reaches in each phase.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/form1_fixture.h"
#include "tests/support/window_probe.h"

namespace {

class Form1Input : public testsupport::Form1Fixture {
  protected:
    // Deals the round until hand 0 (with a bet of 1) waits for the player with two cards.
    void WaitOnHandZero() {
        Click(5, 15);           // bet 1 on hand 0
        Click(16, 26);          // deal
        form1->table().Tick();  // hand 0's second card
        form1->table().Tick();  // and the wait
        ASSERT_EQ(form1->table().state.Pphase, "getB");
        ASSERT_EQ(form1->table().state.Phand, 0);
    }

    int CardsOf(int hand) const {
        int cards = 0;
        for (int k = 0; k < 3; ++k) {
            cards += form1->table().state.Pslot[static_cast<std::size_t>(3 * hand + k)] < 99;
        }
        return cards;
    }
};

TEST_F(Form1Input, AClickOnTheDealersCardsDoesNothing) {
    auto& s = Start().table().state;
    const game::TableState before = s;
    Click(16, 3);  // the hole card
    EXPECT_EQ(s.Pbet, before.Pbet);
    EXPECT_EQ(s.Pphase, "bet");

    WaitOnHandZero();
    Click(16, 3);  // on the bare table this press would be a stand
    EXPECT_EQ(s.Phand, 0);
    EXPECT_EQ(s.Pphase, "getB");
}

TEST_F(Form1Input, TheButtonTakesClicksOnlyWhileItShows) {
    auto& s = Start().table().state;
    Click(16, 26);  // the deal button
    EXPECT_EQ(s.Pphase, "get");
    Click(16, 26);  // the button is gone: bare table beneath, which only starts a drag in "get"
    EXPECT_EQ(s.Pphase, "get");
}

TEST_F(Form1Input, AClickWhereTheHiddenButtonWasReachesTheHandBeneath) {
    Start();
    WaitOnHandZero();
    // Row 24 of hand 0's column: under the badge's rectangle, on the second card.
    Click(6, 24);
    EXPECT_EQ(CardsOf(0), 3);  // a hit
    EXPECT_EQ(form1->table().state.Phand, 1);
}

TEST_F(Form1Input, APressOnTheBareTableStandsWhileWaiting) {
    Start();
    WaitOnHandZero();
    Click(10, 12);  // between hands 0 and 1
    EXPECT_EQ(CardsOf(0), 2);
    EXPECT_EQ(form1->table().state.Phand, 1);
}

TEST_F(Form1Input, ADoubleClickOnTheTableDealsWhileBetting) {
    auto& s = Start().table().state;
    DoubleClick(10, 12);  // its presses only drag; the double click is the button
    EXPECT_EQ(s.Pphase, "get");
}

TEST_F(Form1Input, ADoubleClickWhileWaitingStandsOnOneHandOnly) {
    Start();
    WaitOnHandZero();
    // Its first press stands; the second press and the double click do nothing more, so hand 1,
    // which holds only its first card, is not skipped.
    DoubleClick(10, 12);
    EXPECT_EQ(form1->table().state.Phand, 1);
    EXPECT_EQ(CardsOf(1), 1);
    form1->table().Tick();
    EXPECT_EQ(CardsOf(1), 2);
}

TEST_F(Form1Input, ADoubleClickOnTheResultStartsOneNewRound) {
    auto& s = Start().table().state;
    DoubleClick(10, 12);  // deal without bets: every hand draws by the house rule
    for (int tick = 0; tick < 12 && s.Pphase != "get0"; ++tick) {
        form1->table().Tick();
    }
    ASSERT_EQ(s.Pphase, "get0");
    DoubleClick(10, 12);  // one StepRound: a new round, still betting
    EXPECT_EQ(s.Pphase, "bet");
    EXPECT_FALSE(form1->Timer1().Enabled());
}

}  // namespace

// A double click on a view is one Click and one DblClick, and the views answer Click only: the
// double click does what one click does. The bare table's DblClick still steps the round.
TEST_F(Form1Input, ADoubleClickOnAViewDoesWhatOneClickDoes) {
    enum class Phase { kBet, kWaitOnHandZero, kSettled };
    struct Effect {
        std::array<int, 4> bets;
        std::string phase;
        int handInPlay;
        int cardsOfHandZero;
        bool timer;
    };
    struct Case {
        const char* target;
        Phase phase;
        bool twice;
        Effect effect;
    };
    constexpr probe::Point kHandZero{5, 15};
    constexpr probe::Point kButton{16, 26};
    const std::vector<std::pair<Case, probe::Point>> cases = {
        {{"hand 0 while betting, once", Phase::kBet, false, {{1, 0, 0, 0}, "bet", 0, 1, false}},
         kHandZero},
        {{"hand 0 while betting, twice", Phase::kBet, true, {{1, 0, 0, 0}, "bet", 0, 1, false}},
         kHandZero},
        {{"deal button, once", Phase::kBet, false, {{0, 0, 0, 0}, "get", 0, 1, true}}, kButton},
        {{"deal button, twice", Phase::kBet, true, {{0, 0, 0, 0}, "get", 0, 1, true}}, kButton},
        {{"hand in play, once", Phase::kWaitOnHandZero, false, {{1, 0, 0, 0}, "get", 1, 3, true}},
         kHandZero},
        {{"hand in play, twice", Phase::kWaitOnHandZero, true, {{1, 0, 0, 0}, "get", 1, 3, true}},
         kHandZero},
        {{"result badge, once", Phase::kSettled, false, {{0, 0, 0, 0}, "bet", 0, 1, false}},
         kButton},
        // Today's second Click would deal the new round at once, before any bet.
        {{"result badge, twice", Phase::kSettled, true, {{0, 0, 0, 0}, "bet", 0, 1, false}},
         kButton},
    };
    for (const auto& [c, at] : cases) {
        SCOPED_TRACE(c.target);
        Start();
        game::Table& table = form1->table();
        if (c.phase == Phase::kWaitOnHandZero) {
            WaitOnHandZero();
        } else if (c.phase == Phase::kSettled) {
            table.StepRound();  // deal without bets: every hand draws by the house rule
            for (int tick = 0; tick < 12 && table.state.Pphase != "get0"; ++tick) {
                table.Tick();
            }
            ASSERT_EQ(table.state.Pphase, "get0");
        }
        if (c.twice) {
            DoubleClick(at.x, at.y);
        } else {
            Click(at.x, at.y);
        }
        const game::TableState& s = table.state;
        EXPECT_EQ(s.Pbet, c.effect.bets);
        EXPECT_EQ(s.Pphase, c.effect.phase);
        EXPECT_EQ(s.Phand, c.effect.handInPlay);
        EXPECT_EQ(CardsOf(0), c.effect.cardsOfHandZero);
        EXPECT_EQ(form1->Timer1().Enabled(), c.effect.timer);
        form1.reset();
    }
}
