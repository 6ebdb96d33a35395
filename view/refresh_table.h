#pragma once

#include <array>

#include "game/table_state.h"
#include "platform/picture_box.h"
#include "view/table_layout.h"

namespace view {

// Adds one placement to a view's canvas.
void AddPlacement(platform::PictureBox& view, const Placement& placement);

// The redraw half of RefreshTable: brings the five views in line with the table state. Each
// view is rebuilt from nothing, from the layout of the state at the moment it is applied.
//
// Applying a view handles pending events, so a click or a tick can refresh the table again while
// this refresh is still applying its views. No view holds unapplied pieces at that moment (a
// view's pieces are added only right before it is applied), so the nested refresh applies every
// view from the newer state, and the outer one goes on with the views after the one it applied,
// again from the state as it is by then: once both have ended every view shows the latest state.
class TableViews {
  public:
    // Picture1(0)..Picture1(3), then Picture2.
    explicit TableViews(const std::array<platform::PictureBox*, kViewCount>& views);

    void Redraw(const game::TableState& state);

    // Whether a redraw is applying its views now (also true inside a nested one).
    bool Refreshing() const { return depth_ > 0; }

    // The state as of the last redraw that finished applying every view: what the views show
    // between refreshes.
    const game::TableState& LastDrawnState() const { return lastDrawn_; }

  private:
    void ApplyView(int view, const TableLayoutResult& layout);

    std::array<platform::PictureBox*, kViewCount> views_;
    int depth_ = 0;
    game::TableState lastDrawn_;
};

}  // namespace view
