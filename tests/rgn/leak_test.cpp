// Thousands of rebuilds leave the number of live regions and brushes where it was.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/form.h"
#include "platform/picture_box.h"
#include "rgn/rgn_user_function.h"
#include "tests/support/region_inspection.h"

namespace {

using namespace mod_RGN_UserFunction;

constexpr int kTwips = 15;

TEST(HandleLeaks, RepeatedRebuildsReleaseEveryHandle) {
    const int regionsAtStart = platform::LiveRegionCount();
    const int brushesAtStart = platform::LiveBrushCount();
    auto form = std::make_unique<platform::Form>("LeakForm");
    std::vector<std::unique_ptr<platform::PictureBox>> views;
    for (int i = 0; i < 5; ++i) {
        views.push_back(std::make_unique<platform::PictureBox>(*form));
        MakeRGNCanvas(*views.back(),
                      i == 4 ? rgn::CanvasMode::FillPieces : rgn::CanvasMode::PaintPieces,
                      32 * kTwips, 32 * kTwips);
    }
    // A full table: three cards on each hand with coins, three dealer cards, the badge; then
    // an empty apply now and then, which takes the windows' shapes away.
    auto rebuild = [&](int round) {
        for (int h = 0; h < 3; ++h) {
            for (int k = 0; k < 3; ++k) {
                AddRGNPiece(12 + (round + k) % 26, *views[h], 11 * h * kTwips,
                            (5 * k + 8) * kTwips);
                AddRGNPiece(4 + k % 4, *views[h], 11 * h * kTwips, (5 * k + 8) * kTwips);
            }
            AddRGNPiece(2, *views[h], 11 * h * kTwips, 5 * kTwips);
        }
        for (int k = 0; k < 3; ++k) {
            AddRGNPiece(25 + k, *views[3], (9 * k + 2) * kTwips, -2 * kTwips);
            AddRGNPiece(6, *views[3], (9 * k + 2) * kTwips, -2 * kTwips);
        }
        AddRGNPiece(8 + round % 4, *views[4], 0, 18 * kTwips, platform::Rgb(1, 2, 3));
        for (std::size_t v = 0; v < views.size(); ++v) {
            if (round % 7 == 3 && v == 2) {
                continue;  // left unapplied: its shape keeps growing into the next round
            }
            SetRGNCanvas(*views[v]);
        }
        if (round % 11 == 5) {
            SetRGNCanvas(*views[0]);  // nothing added: the shape goes
        }
    };
    rebuild(0);
    const int regionsInUse = platform::LiveRegionCount();
    EXPECT_EQ(regionsInUse, regionsAtStart + 5);  // one per shaped window
    for (int round = 1; round <= 3000; ++round) {
        rebuild(round);
    }
    rebuild(0);  // every view applied
    EXPECT_EQ(platform::LiveRegionCount(), regionsInUse);
    EXPECT_EQ(platform::LiveBrushCount(), brushesAtStart);

    form.reset();  // the windows release their shapes
    EXPECT_EQ(platform::LiveRegionCount(), regionsAtStart);
    views.clear();
    EXPECT_EQ(platform::LiveRegionCount(), regionsAtStart);
}

}  // namespace
