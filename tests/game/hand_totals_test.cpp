#include "game/hand_totals.h"

#include <gtest/gtest.h>

#include <vector>

#include "fakes.h"

namespace game::testing {
namespace {

struct HandCase {
    std::vector<int> ranks;  // in the order dealt
    int total;
    bool soft;
};

TEST(HandTotals, AceRuleCountsInDealOrder) {
    const HandCase cases[] = {
        {{kAce, kSix}, 17, true},   // the ace came first: 1, then 10 added at the end
        {{kSix, kAce}, 17, false},  // 6 + 11 lands on 17: the ace counts 11 at once
        {{kAce, kTen}, 21, true},
        {{kTen, kAce}, 21, false},
        {{kFive, kAce}, 16, true},  // 5 + 11 = 16 is short of 17, so 1, then +10
        {{kAce, kAce}, 12, true},
        {{kAce, kAce, kAce}, 13, true},  // the 10 is added once, whatever the number of aces
        {{kAce, kFive, kFive}, 21, true},
        {{kAce, kFive, kAce}, 17, true},  // second ace counts 11, so no 10 added at the end
        {{kTwo, kAce}, 13, true},
        {{kSix, kAce, kTen}, 27, false},  // an 11 once given stays: bust
        {{kAce}, 11, true},
        {{kQueen, kKing}, 20, false},
        {{kJack, kTwo, kNine}, 21, false},
        {{kTen, kSix, kTen}, 26, false},
        {{}, 0, false},
    };
    for (const HandCase& c : cases) {
        std::vector<int> slots(c.ranks);
        slots.resize(kCardsPerHand, kEmptySlot);
        const HandCount count = CountHand(slots);
        SCOPED_TRACE(::testing::PrintToString(c.ranks));
        EXPECT_EQ(count.total, c.total);
        EXPECT_EQ(count.soft, c.soft);
    }
}

TEST(HandTotals, CardValuesBySuitAndRank) {
    for (int code = 0; code < kDeckSize; ++code) {
        const int rank = code % 13;
        const int expected = rank == 0 ? 1 : (rank >= 9 ? 10 : rank + 1);
        EXPECT_EQ(CardValue(code), expected) << "code " << code;
    }
}

// The table counts every slot, the dealer's face-down card included, and keeps nothing from
// the previous count.
TEST(HandTotals, CountHandsRebuildsEveryHandFromTheSlots) {
    ScriptedTable t(20, {kAce, kSix, kTen, kAce});
    t.table.CountHands();
    EXPECT_EQ(t.table.state.Ptotal, (std::array<int, 4>{11, 6, 10, 11}));
    EXPECT_EQ(t.table.state.Psoft, (std::array<bool, 4>{true, false, false, true}));

    t.table.state.Pslot[0] = kTen;
    t.table.state.Pslot[1] = kSeven;
    t.table.state.Pslot[10] = kTen + 13;
    t.table.state.Pslot[11] = kJack;
    t.table.CountHands();
    EXPECT_EQ(t.table.state.Ptotal, (std::array<int, 4>{17, 6, 10, 21}));
    EXPECT_EQ(t.table.state.Psoft, (std::array<bool, 4>{false, false, false, true}));
}

}  // namespace
}  // namespace game::testing
