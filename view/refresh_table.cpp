#include "view/refresh_table.h"

#include "rgn/rgn_user_function.h"

namespace view {
namespace {

// Where a view with nothing to show gets its one piece: wholly outside, so the view stays empty
// and deaf to the mouse instead of losing its shape and showing its whole rectangle.
constexpr Placement kNothingShown{4, 32, 0};

}  // namespace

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
    using namespace mod_RGN_UserFunction;
    platform::PictureBox& box = *views_[static_cast<std::size_t>(view)];
    const auto& placements = layout.views[static_cast<std::size_t>(view)];
    if (placements.empty()) {
        AddRGNPiece(kNothingShown.piece, box, PixelToTwipX(kNothingShown.x),
                    PixelToTwipY(kNothingShown.y));
    }
    for (const Placement& p : placements) {
        AddRGNPiece(p.piece, box, PixelToTwipX(p.x), PixelToTwipY(p.y));
    }
    if (view < kPicture1Count) {
        box.SetToolTipText(layout.toolTips[static_cast<std::size_t>(view)]);
    }
    SetRGNCanvas(box);
}

}  // namespace view
