#include "tools/odds/table_walk.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/no_effects.h"
#include "game/random_source.h"
#include "tools/odds/dealer_odds.h"

namespace odds {

namespace {

// The table's window and shuffle while the odds deal: neither is ever used for anything, and
// having no state they can be shared by every table and thread.
class NoShuffle : public game::RandomSource {
  public:
    double Next() override { return 0; }
};

game::NoEffects noWindow;
NoShuffle noShuffle;

// More than a round can lose, so that no bet is refused and no round ends the game.
constexpr std::int32_t kAmplePoints = 1000;

// Asked at every step of the odds, so counted once, before main: total -> class, or -1.
const std::array<int, kMaxTotal + 1> kLoneCardClass = [] {
    std::array<int, kMaxTotal + 1> byTotal{};
    byTotal.fill(-1);
    for (int cls = 0; cls < kClassCount; ++cls) {
        byTotal[Hand(cls).Total()] = cls;
    }
    return byTotal;
}();

}  // namespace

std::optional<int> ClassOfLoneCard(int total) {
    if (total < 0 || total > kMaxTotal || kLoneCardClass[total] < 0) {
        return std::nullopt;
    }
    return kLoneCardClass[total];
}

std::optional<int> DealerSeen(const game::TableState& state, Sight sight) {
    const int first = game::FirstSlotOf(game::kDealerHand);
    if (sight == Sight::kBlind || state.Pslot[first] == game::kEmptySlot ||
        state.Pslot[first + 1] != game::kEmptySlot) {
        return std::nullopt;
    }
    return ClassOfLoneCard(state.Ptotal[game::kDealerHand]);
}

game::Table NewTable() {
    game::Table table(noWindow, noShuffle);
    table.state.Ppoint = kAmplePoints;
    return table;
}

bool SeenInto(int slot, Sight sight) {
    return game::HandOfSlot(slot) != game::kDealerHand || sight == Sight::kTooltip;
}

int SlotFilled(const game::TableState& before, const game::TableState& after) {
    for (int slot = 0; slot < game::kSlotCount; ++slot) {
        if (before.Pslot[slot] == game::kEmptySlot && after.Pslot[slot] != game::kEmptySlot) {
            return slot;
        }
    }
    TableChangedItsTakes();  // a card taken from the deck and put nowhere
}

void TableChangedItsTakes() {
    std::fputs(
        "kobanto-odds: a step of the table took its cards other than the odds expect: one "
        "step takes the same cards into the same slots whatever they are\n",
        stderr);
    std::abort();
}

}  // namespace odds
