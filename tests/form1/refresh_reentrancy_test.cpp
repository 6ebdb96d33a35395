// A refresh that starts while another is still applying its views: applying a view handles
// pending events, and a click or a tick among them refreshes the table again.

#include <gtest/gtest.h>

#include "tests/support/event_probe.h"
#include "tests/support/expected_table.h"
#include "tests/support/form1_fixture.h"
#include "tests/support/region_inspection.h"

namespace {

class RefreshReentrancy : public testsupport::Form1Fixture {};

TEST_F(RefreshReentrancy, NestedRefreshesLeaveEveryViewShowingTheLatestState) {
    auto& f = Start();
    auto& table = f.table();
    const int regionsBefore = platform::LiveRegionCount();

    // Two clicks waiting in the queue: the first is handled inside the outer refresh, the
    // second inside the nested one.
    std::vector<bool> ranInsideARefresh;
    for (int hand : {1, 2}) {
        probe::PostToEventLoop([&, hand] {
            ranInsideARefresh.push_back(f.views().Refreshing());
            table.ClickHand(hand);
        });
    }
    table.ClickHand(0);

    ASSERT_EQ(ranInsideARefresh, (std::vector<bool>{true, true}));
    EXPECT_EQ(table.state.Pbet, (std::array<int, 4>{1, 1, 1, 0}));
    EXPECT_FALSE(f.views().Refreshing());
    // Every view shows the three bets, and no view holds pieces it has not applied.
    const platform::Image expected = testsupport::ExpectedTable(table.state);
    EXPECT_EQ(testsupport::DifferingPixels(Grab(), expected), 0)
        << testsupport::DifferenceMap(Grab(), expected);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.Picture1(i).Tag(), "0,1");
        EXPECT_EQ(f.Picture1(i).ToolTipText(), std::to_string(table.state.Ptotal[i]));
    }
    EXPECT_EQ(f.Picture2().Tag(), "0,1");
    // Each view owns its one applied region; nothing else is left over.
    EXPECT_EQ(platform::LiveRegionCount(), regionsBefore);
}

TEST_F(RefreshReentrancy, AFinishedRoundIsNotRedrawnPastItsLastHand) {
    auto& f = Start();
    auto& s = f.table().state;
    const platform::Image before = Grab();
    const auto tips = f.Picture1(0).ToolTipText();
    s.Phand = 5;
    s.Pslot[1] = 12;  // a change that a refresh would show
    f.table().RefreshTable();
    EXPECT_EQ(testsupport::DifferingPixels(Grab(), before), 0);
    EXPECT_EQ(f.Picture1(0).ToolTipText(), tips);
}

}  // namespace
