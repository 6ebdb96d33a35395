#include "view/table_layout.h"

namespace view {
namespace {

constexpr int kHoleCardPiece = 3;
constexpr int kDealButtonPiece = 8;
constexpr int kDrawBadgePiece = 9;
constexpr int kLostBadgePiece = 10;
constexpr int kWinBadgePiece = 11;

bool Occupied(const game::TableState& state, int slot) {
    return state.Pslot[static_cast<std::size_t>(slot)] < game::kEmptySlot;
}

void PlaceCard(std::vector<Placement>& view, int card, int x, int y) {
    view.push_back({RankPiece(card), x, y});
    view.push_back({SuitPiece(card), x, y});
}

Placement StatusPlacement(const game::TableState& state) {
    if (state.Pphase == "bet") {
        return {kDealButtonPiece, 0, 18};
    }
    if (state.Pphase == "get0") {
        if (state.Presult == "win") {
            return {kWinBadgePiece, 0, 18};
        }
        if (state.Presult == "lost") {
            return {kLostBadgePiece, 0, 18};
        }
        return {kDrawBadgePiece, 0, 18};
    }
    // While the round is dealt the button lies wholly outside: nothing shows, nothing is hit.
    return {kDealButtonPiece, 32, 18};
}

}  // namespace

void DrawPlayerCard(const game::TableState& state, int slot, TableLayoutResult& layout) {
    const int hand = slot / 3;
    const int k = slot % 3;
    const int card = state.Pslot[static_cast<std::size_t>(slot)];
    const int x = 11 * hand;
    const int y = 5 * k + 8;
    auto& view = layout.views[static_cast<std::size_t>(hand)];
    PlaceCard(view, card, x, y);
    const int bet = state.Pbet[static_cast<std::size_t>(hand)];
    if (k == 0 && bet > 0) {
        view.push_back({bet - 1, x, y - 3});
    }
}

void DrawDealerCard(const game::TableState& state, int slot, TableLayoutResult& layout) {
    const int k = slot % 3;
    const int card = state.Pslot[static_cast<std::size_t>(slot)];
    // A third card moves the row left so that all three fit.
    const int x = Occupied(state, 11) ? 9 * k + 2 : 9 * k + 6;
    PlaceCard(layout.views[kDealerView], card, x, -2);
}

TableLayoutResult TableLayout(const game::TableState& state) {
    TableLayoutResult layout;
    bool holeCardPlaced = false;
    for (int slot = 0; slot < 12; ++slot) {
        if (!Occupied(state, slot)) {
            continue;
        }
        if (slot < 9) {
            DrawPlayerCard(state, slot, layout);
        } else if (state.Phand < 3) {
            // The dealer's cards stay covered by one card back while the player plays.
            if (!holeCardPlaced) {
                layout.views[kDealerView].push_back({kHoleCardPiece, 11, -8});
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
