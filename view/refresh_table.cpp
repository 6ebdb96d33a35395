#include "view/refresh_table.h"

#include "rgn/rgn_user_function.h"

namespace view {

void AddPlacement(platform::PictureBox& view, const Placement& placement) {
    using namespace mod_RGN_UserFunction;
    AddRGNPiece(placement.piece, view, PixelToTwipX(placement.x), PixelToTwipY(placement.y));
}

TableViews::TableViews(const std::array<platform::PictureBox*, kViewCount>& views)
    : views_(views) {}

void TableViews::Redraw(const game::TableState& state) {
    ++depth_;
    for (int view = 0; view < kViewCount; ++view) {
        // The state may have moved on while the previous view was applied.
        ApplyView(view, TableLayout(state));
    }
    --depth_;
    lastDrawn_ = state;
}

void TableViews::ApplyView(int view, const TableLayoutResult& layout) {
    platform::PictureBox& box = *views_[static_cast<std::size_t>(view)];
    const auto& placements = layout.views[static_cast<std::size_t>(view)];
    if (placements.empty()) {
        AddPlacement(box, OutsideTheView(rgn::kFirstSuitPiece));
    }
    for (const Placement& p : placements) {
        AddPlacement(box, p);
    }
    if (view < kPicture1Count) {
        box.SetToolTipText(layout.toolTips[static_cast<std::size_t>(view)]);
    }
    mod_RGN_UserFunction::SetRGNCanvas(box);
}

}  // namespace view
