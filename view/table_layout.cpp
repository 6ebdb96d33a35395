/*
 * Turns a table state into lists of placed pieces, one list for each view, plus a tooltip text for
 * each hand. TableLayout walks the slots in ascending order and sends each occupied one to the
 * player or dealer step, which appends to the shared result. The status view is filled last, from
 * the phase and result alone. The state is only read, so equal states give equal layouts.
 */
#include "view/table_layout.h"

namespace view {
namespace {

// Card numbers lie below kEmptySlot; that value and anything above it count as no card.
bool Occupied(const game::TableState& state, int slot) {
    return state.Pslot[static_cast<std::size_t>(slot)] < game::kEmptySlot;
}

// Rank and suit are separate pieces at the same corner, so one card takes two placements.
void PlaceCard(std::vector<Placement>& view, int card, int x, int y) {
    view.push_back({rgn::RankPieceOfCard(card), x, y});
    view.push_back({rgn::SuitPieceOfCard(card), x, y});
}

// Any text other than the win and lost results, even an empty one, gives the draw badge.
int BadgeOf(const std::string& result) {
    if (result == game::kResultWin) {
        return rgn::kWinBadgePiece;
    }
    if (result == game::kResultLost) {
        return rgn::kLostBadgePiece;
    }
    return rgn::kDrawBadgePiece;
}

Placement StatusPlacement(const game::TableState& state) {
    if (state.Pphase == game::kPhaseBet) {
        return {rgn::kDealButtonPiece, 0, kStatusY};
    }
    if (state.Pphase == game::kPhaseGet0) {
        return {BadgeOf(state.Presult), 0, kStatusY};
    }
    // While the round is dealt the button lies wholly outside: nothing shows, nothing is hit.
    return OutsideTheView(rgn::kDealButtonPiece, kStatusY);
}

}  // namespace

// The second card of hand 2 has k = 1 and lands at x = 22, y = 13.
void DrawPlayerCard(const game::TableState& state, int slot, TableLayoutResult& layout) {
    const int hand = game::HandOfSlot(slot);
    const int k = slot - game::FirstSlotOf(hand);  // the card's place in its hand
    const int card = state.Pslot[static_cast<std::size_t>(slot)];
    const int x = kHandColumnWidth * hand;
    const int y = kFirstCardY + kCardStep * k;
    auto& view = layout.views[static_cast<std::size_t>(hand)];
    PlaceCard(view, card, x, y);
    const int bet = state.Pbet[static_cast<std::size_t>(hand)];
    // Testing k keeps the coins to one placement per hand; a bet of zero adds none.
    if (k == 0 && bet > 0) {
        view.push_back({rgn::CoinPiece(bet), x, y - kCoinsAboveCard});
    }
}

void DrawDealerCard(const game::TableState& state, int slot, TableLayoutResult& layout) {
    const int first = game::FirstSlotOf(game::kDealerHand);
    const int k = slot - first;
    const int card = state.Pslot[static_cast<std::size_t>(slot)];
    // A third card moves the row left so that all three fit.
    const bool threeCards = Occupied(state, first + game::kCardsPerHand - 1);
    // Two cards stand at x = 6 and 15, three at 2, 11 and 20.
    const int x = (threeCards ? kDealerFirstXOfThree : kDealerFirstX) + kDealerCardStep * k;
    PlaceCard(layout.views[kDealerView], card, x, kDealerCardY);
}

TableLayoutResult TableLayout(const game::TableState& state) {
    TableLayoutResult layout;
    bool holeCardPlaced = false;
    // Ascending order matters: a hand's later cards must be added after the ones they overlap.
    for (int slot = 0; slot < game::kSlotCount; ++slot) {
        if (!Occupied(state, slot)) {
            continue;
        }
        if (game::HandOfSlot(slot) != game::kDealerHand) {
            DrawPlayerCard(state, slot, layout);
        } else if (state.Phand < game::kDealerHand) {
            // The dealer's cards stay covered by one card back while the player plays.
            if (!holeCardPlaced) {
                layout.views[kDealerView].push_back({rgn::kCardBackPiece, kHoleCardX, kHoleCardY});
                holeCardPlaced = true;
            }
        } else {
            DrawDealerCard(state, slot, layout);
        }
    }
    for (int hand = 0; hand < kPicture1Count; ++hand) {
        layout.toolTips[static_cast<std::size_t>(hand)] =
            std::to_string(state.Ptotal[static_cast<std::size_t>(hand)]);
    }
    layout.views[kStatusView].push_back(StatusPlacement(state));
    return layout;
}

}  // namespace view
