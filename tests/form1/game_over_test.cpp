// The points of every settled round reach the settings file at once, and the game over through
// the real closing sequence saves the points that reach 0, so that the next start gives the
// player 20 again.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>

#include "shell/save_mark.h"
#include "tests/support/form1_fixture.h"
#include "tests/support/program_end.h"

namespace {

using testsupport::ProgramEnded;

// The shuffle's draws that deal `cards` from deck position 0 on: one exchange per position,
// swapping the wanted card into place; every later draw of 0 exchanges position 0 with itself.
std::vector<double> DrawsDealing(const std::vector<int>& cards) {
    std::array<int, 52> deck{};
    for (int i = 0; i < 52; ++i) {
        deck[static_cast<std::size_t>(i)] = i;
    }
    std::vector<double> draws;
    for (std::size_t position = 0; position < cards.size(); ++position) {
        std::size_t from = position;
        while (deck[from] != cards[position]) {
            ++from;
        }
        std::swap(deck[position], deck[from]);
        draws.push_back((static_cast<double>(position) + 0.5) / 52);
        draws.push_back((static_cast<double>(from) + 0.5) / 52);
    }
    return draws;
}

class GameOver : public testsupport::Form1Fixture {
  protected:
    void SetUp() override {
        Form1Fixture::SetUp();
        endThrows_.emplace();
    }
    void TearDown() override {
        endThrows_.reset();
        Form1Fixture::TearDown();
    }
    std::optional<testsupport::ProgramEndThrows> endThrows_;
};

TEST_F(GameOver, SavesTheLastPointAndTheNextStartGivesTwenty) {
    WriteSettings("[Data]\r\nX=1500\r\nY=3000\r\nPOINT=1\r\n");
    // Ten of spades and nine of spades for hand 0 (19); twenties for the others and the dealer.
    random.Script(DrawsDealing({9, 22, 35, 12, 8, 24, 36, 51}));
    view::Form1Hooks hooks;
    hooks.random = &random;
    hooks.showGameOver = [this] { ++gameOverMessages; };
    form1 = std::make_unique<view::Form1>(hooks);  // the close is the real one
    form1->Load();
    form1->Show();
    auto& table = form1->table();
    ASSERT_EQ(table.state.Ppoint, 1);

    Click(5, 15);   // bet the last point on hand 0
    Click(16, 26);  // deal
    bool ended = false;
    try {
        for (int tick = 0; tick < 12; ++tick) {
            table.Tick();
            if (table.state.Pphase == "getB") {
                Click(10, 12);  // stand on 19
            }
        }
    } catch (const ProgramEnded&) {
        ended = true;
    }
    ASSERT_TRUE(ended) << "the game over did not end the program";
    EXPECT_EQ(gameOverMessages, 1);
    EXPECT_EQ(table.state.Presult, "lost");
    EXPECT_EQ(ReadSettings(),
              shell::Marked("[Data]\r\nX=1500\r\nY=3000\r\nPOINT=0\r\n", {1, std::nullopt}));

    // The next run of the program.
    form1.reset();
    random.Restart();
    auto& next = Start(false);
    EXPECT_EQ(next.table().state.Ppoint, 20);
    EXPECT_EQ(next.Picture2().ToolTipText(), "20Pt.");
}

TEST_F(GameOver, EverySettledRoundStoresItsPointsAtOnce) {
    WriteSettings("[Data]\r\nX=1500\r\nY=3000\r\nPOINT=5\r\n[Other]\r\nK=v\r\n");
    // Hand 0 holds 19 against the dealer's 20; the deck of the second round is in order.
    random.Script(DrawsDealing({9, 22, 35, 12, 8, 24, 36, 51}));
    auto& table = Start().table();
    const auto playRound = [&](bool bet) {
        if (bet) {
            Click(5, 15);
        }
        Click(16, 26);  // deal
        for (int tick = 0; tick < 12 && table.state.Pphase != "get0"; ++tick) {
            table.Tick();
            if (table.state.Pphase == "getB") {
                Click(10, 12);  // stand
            }
        }
        ASSERT_EQ(table.state.Pphase, "get0");
    };
    playRound(true);
    EXPECT_EQ(table.state.Presult, "lost");
    EXPECT_EQ(ReadSettings(),
              shell::Marked("[Data]\r\nX=1500\r\nY=3000\r\nPOINT=4\r\n[Other]\r\nK=v\r\n",
                            {1, std::nullopt}))
        << "stored before any end of the program";

    // A round without bets settles with the points as they were: the file is not written again.
    const auto written = std::filesystem::last_write_time(folder / "kobanto.ini");
    Click(16, 26);  // the badge: the next round
    playRound(false);
    EXPECT_EQ(table.state.Presult, "draw");
    EXPECT_EQ(std::filesystem::last_write_time(folder / "kobanto.ini"), written);
    EXPECT_EQ(closes, 0);
}

}  // namespace
