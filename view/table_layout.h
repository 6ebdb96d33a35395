#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/table_state.h"
#include "view/table_geometry.h"

namespace view {

// The five views of the table, in the order they are applied. Stacked the other way round:
// Picture2 is the topmost, Picture1(0) the lowest.
enum ViewIndex : int {
    kHandView0 = 0,  // Picture1(0)..Picture1(2): the player hands
    kHandView1 = 1,
    kHandView2 = 2,
    kDealerView = game::kDealerHand,  // Picture1(3)
    kStatusView = game::kHandCount,   // Picture2: the deal button or the result badge
};
constexpr int kPicture1Count = game::kHandCount;  // one view for each hand
constexpr int kViewCount = kPicture1Count + 1;

// One piece on a view: the top-left corner of the piece's image cell in whole pixels, relative
// to the view. Positions may lie outside the 32 x 32 view; only what falls inside is seen.
struct Placement {
    int piece = 0;
    int x = 0;
    int y = 0;

    friend bool operator==(const Placement&, const Placement&) = default;
};

// What every view shows for one state of the table: its placements in the order they are added,
// and for the four Picture1 views the tooltip text (the hand's total).
struct TableLayoutResult {
    std::array<std::vector<Placement>, kViewCount> views;
    std::array<std::string, kPicture1Count> toolTips;

    friend bool operator==(const TableLayoutResult&, const TableLayoutResult&) = default;
};

// A piece wholly right of the view. A view applied with no piece at all would lose its shape and
// show its whole rectangle; with this one it shows nothing and takes no clicks.
constexpr Placement OutsideTheView(int piece, int y = 0) {
    return {piece, kOutsideX, y};
}

// The placements for a state. Reads Pslot, Pbet, Phand, Pphase, Presult and the finished Ptotal.
TableLayoutResult TableLayout(const game::TableState& state);

// The per-card steps of the layout: the card in `slot` (occupied) and, with a hand's first card,
// its bet coins.
void DrawPlayerCard(const game::TableState& state, int slot, TableLayoutResult& layout);
void DrawDealerCard(const game::TableState& state, int slot, TableLayoutResult& layout);

}  // namespace view
