// The main window: what it shows at every step of a round, and where
// real mouse input goes.

#include <gtest/gtest.h>

#include "tests/support/expected_table.h"
#include "tests/support/form1_fixture.h"
#include "view/table_layout.h"

namespace {

using testsupport::ExpectedTable;

class Form1Round : public testsupport::Form1Fixture {
  protected:
    void ExpectShowsState(const std::string& when) {
        // The views show the state of the last redraw: a stand, or the hand moving on after the
        // card that ended its turn, shows only with the next one.
        const platform::Image expected = ExpectedTable(form1->views().LastDrawnState());
        const platform::Image seen = Grab();
        EXPECT_EQ(testsupport::DifferingPixels(seen, expected), 0)
            << when << ":\n"
            << testsupport::DifferenceMap(seen, expected);
    }
};

TEST_F(Form1Round, ShowsEveryStepOfARoundPixelForPixel) {
    // A deck in order: the opening is A, 2, 3 of spades and the dealer's 4; then 5, 6, 7, ...
    auto& f = Start();
    auto& s = f.table().state;
    ExpectShowsState("opening");

    Click(5, 15);  // hand 0's card: a bet of 1
    ASSERT_EQ(s.Pbet[0], 1);
    ExpectShowsState("bet placed");

    Click(16, 26);  // the deal button
    ASSERT_EQ(s.Pphase, "get");
    ExpectShowsState("dealing");

    for (int tick = 0; tick < 12 && s.Pphase != "get0"; ++tick) {
        f.table().Tick();
        ExpectShowsState("after tick " + std::to_string(tick) + " in " + s.Pphase + " hand " +
                         std::to_string(s.Phand));
        if (s.Pphase == "getB") {
            Click(10, 12);  // the bare table: stand
        }
    }
    ASSERT_EQ(s.Pphase, "get0");
    ExpectShowsState("settled");
}

}  // namespace
