#include "tools/odds/table_view.h"

namespace odds {

std::optional<Spot> WaitingSpot(const game::TableState& state, Sight sight) {
    const int waiting = state.Phand;
    if (state.Pphase != game::kPhaseGetB || waiting < 0 || waiting >= game::kPlayerHandCount) {
        return std::nullopt;
    }
    Spot spot;
    spot.hand = waiting;
    spot.unseen = Pool::FullDeck();
    for (int slot = 0; slot < game::kSlotCount; ++slot) {
        const int code = state.Pslot[slot];
        if (code == game::kEmptySlot || game::HandOfSlot(slot) == game::kDealerHand) {
            continue;  // the dealer's cards are face down until the dealer's turn
        }
        spot.unseen.Remove(ClassOf(code));
    }
    spot.dealer = DealerSeen(state, sight);
    if (spot.dealer) {
        spot.unseen.Remove(*spot.dealer);
    }
    for (int h = 0; h < game::kPlayerHandCount; ++h) {
        spot.openings[h] = ClassOf(state.Pslot[game::FirstSlotOf(h)]);
    }
    const int first = game::FirstSlotOf(waiting);
    spot.cards = Hand(ClassOf(state.Pslot[first])).With(ClassOf(state.Pslot[first + 1]));
    return spot;
}

}  // namespace odds
