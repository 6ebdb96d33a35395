// A picture box on windows kept in memory: the box or its form destroyed inside the box's own
// handlers, and the shapes it is given and has taken away.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/window.h"
#include "platform/backend/window_shape.h"
#include "platform/form.h"
#include "platform/headless/headless.h"
#include "platform/picture_box.h"
#include "platform/window_pixels.h"
#include "tests/platform/rect_region.h"

namespace {

using platform::backend::PointerAction;
using platform_test::RectRegion;
namespace headless = platform::headless;

// A shown form with one 32 x 32-pixel box on it, and what the box's handlers raised.
struct Table {
    std::unique_ptr<platform::Form> form = std::make_unique<platform::Form>("Form1");
    std::unique_ptr<platform::PictureBox> box = std::make_unique<platform::PictureBox>(*form);
    platform::WindowHandle window = box->hwnd();
    std::vector<std::string> log;
    std::function<void()> then;  // runs after each event raised is logged

    Table() {
        form->SetClientSize(480, 480);
        form->Show();
        box->Move(0, 0, 480, 480);
        box->OnMouseDown = [this](int, int, int, int) { Raised("MouseDown"); };
        box->OnClick = [this] { Raised("Click"); };
        box->OnDblClick = [this] { Raised("DblClick"); };
    }

    void Raised(const char* event) {
        log.push_back(event);
        if (then) {
            then();
        }
    }

    void Click(int x, int y, PointerAction press = PointerAction::Press) {
        headless::Pointer(window, press, platform::vbLeftButton, x, y);
        headless::Pointer(window, PointerAction::Release, platform::vbLeftButton, x, y);
    }
};

TEST(HeadlessPictureBox, DestroyedInsideItsOwnHandlerItRaisesNothingMore) {
    struct Case {
        const char* name;
        std::size_t at;    // the event whose handler destroys
        bool formGoes;     // the form goes, and the box's window with it; else the box goes
        std::size_t left;  // events raised in all
    };
    const std::vector<Case> cases = {
        {"the box in its first MouseDown", 0, false, 1},
        {"the box in its Click", 1, false, 2},
        {"the box in the MouseDown of a double click: no DblClick", 2, false, 3},
        {"the box in its DblClick", 3, false, 4},
        {"the form in the MouseDown of a double click: no DblClick", 2, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        bool hiddenAtOnce = false;
        table.then = [&] {
            if (table.log.size() != c.at + 1) {
                return;
            }
            if (c.formGoes) {
                table.form.reset();
            } else {
                table.box.reset();
            }
            hiddenAtOnce = !platform::backend::WindowShown(table.window);
        };
        table.Click(2, 2);
        table.Click(2, 2, PointerAction::DoublePress);
        table.Click(2, 2);
        EXPECT_EQ(table.log.size(), c.left);
        EXPECT_TRUE(hiddenAtOnce);
        EXPECT_FALSE(platform::backend::WindowExists(table.window)) << "gone once it returned";
        if (table.box) {
            // The box outlives its window: every call is ignored, and the queries give zeros.
            table.box->SetToolTipText("tip");
            table.box->Move(15, 15, 150, 150);
            EXPECT_EQ(table.box->ToolTipText(), "");
            EXPECT_EQ(table.box->Width(), 0);
            EXPECT_EQ(table.box->hdc(), platform::DeviceContext{});
            EXPECT_EQ(table.box->Snapshot().image.width, 0);
        }
    }
}

// Where a box lands in twips and in pixels: each edge rounded to the pixel it stands for, kept
// within the bounds of window_pixels.h, and read back as whole pixels' twips; a single edge set
// leaves the other three where they were.
TEST(HeadlessPictureBox, PlacedInTwipsLandsOnWholePixelsWithinBounds) {
    using platform::kMaxOffsetPixels;
    using platform::kMaxSidePixels;
    struct Case {
        const char* name;
        std::function<void(platform::PictureBox&)> place;
        platform::Rect pixels;  // in the form's client area
    };
    const std::vector<Case> cases = {
        {"whole pixels", [](auto& b) { b.Move(15, 30, 480, 45); }, {1, 2, 33, 5}},
        {"below and above half a pixel", [](auto& b) { b.Move(7, 8, 22, 23); }, {0, 1, 1, 3}},
        {"a negative side is none", [](auto& b) { b.Move(-15, 0, -30, 45); }, {-1, 0, -1, 3}},
        {"offsets and sides within their bounds",
         [](auto& b) { b.Move(INT_MIN, INT_MAX, 0, INT_MAX); },
         {-kMaxOffsetPixels, kMaxOffsetPixels, -kMaxOffsetPixels,
          kMaxOffsetPixels + kMaxSidePixels}},
        {"one edge at a time",
         [](auto& b) {
             b.Move(15, 30, 45, 60);
             b.SetLeft(150);
             b.SetTop(7);
             b.SetWidth(23);
             b.SetHeight(-1);
         },
         {10, 0, 12, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        c.place(*table.box);
        const platform::Rect got = platform::backend::WindowFrame(table.window);
        EXPECT_TRUE(platform_test::SameRects({got}, {c.pixels}))
            << got.left << "," << got.top << " " << got.right << "," << got.bottom;
        EXPECT_EQ(table.box->Left(), c.pixels.left * 15);
        EXPECT_EQ(table.box->Top(), c.pixels.top * 15);
        EXPECT_EQ(table.box->Width(), (c.pixels.right - c.pixels.left) * 15);
        EXPECT_EQ(table.box->Height(), (c.pixels.bottom - c.pixels.top) * 15);
    }
}

// A region of the rectangles' union; none makes an empty region.
platform::RegionHandle Union(const std::vector<platform::Rect>& rects) {
    const platform::RegionHandle region = RectRegion(rects.empty() ? platform::Rect{} : rects[0]);
    for (std::size_t i = 1; i < rects.size(); ++i) {
        const platform::RegionHandle piece = RectRegion(rects[i]);
        platform::CombineRgn(region, region, piece, platform::CombineMode::Or);
        platform::DeleteObject(piece);
    }
    return region;
}

TEST(HeadlessPictureBox, ShapesGivenAndTaken) {
    using platform::Rect;
    using Shape = std::optional<std::vector<Rect>>;  // none: the shape taken away (region 0)
    struct Case {
        const char* name;
        std::vector<Shape> given;  // in turn
        bool shaped;
        std::vector<Rect> shown;
        std::vector<bool> clicks;  // at pixels (4, 4), (12, 4) and (31, 31)
    };
    const Rect top{0, 0, 32, 8};
    const std::vector<Case> cases = {
        {"none: the whole box", {}, false, {}, {true, true, true}},
        {"two pieces",
         {std::vector<Rect>{{0, 0, 8, 8}, {16, 0, 24, 8}}},
         true,
         {{0, 0, 8, 8}, {16, 0, 24, 8}},
         {true, false, false}},
        {"beyond the box: cut to it",
         {std::vector<Rect>{{-4, -4, 40, 8}}},
         true,
         {top},
         {true, true, false}},
        {"replaced by another",
         {std::vector<Rect>{top}, std::vector<Rect>{{24, 24, 32, 32}}},
         true,
         {{24, 24, 32, 32}},
         {false, false, true}},
        {"taken away: the whole box again",
         {std::vector<Rect>{top}, std::nullopt},
         false,
         {},
         {true, true, true}},
        {"an empty region: nothing shows", {std::vector<Rect>{}}, true, {}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        for (const Shape& shape : c.given) {
            const platform::RegionHandle region = shape ? Union(*shape) : platform::RegionHandle{};
            ASSERT_NE(platform::SetWindowRgn(table.window, region, true), 0);
        }
        const platform::PictureBoxSnapshot snapshot = table.box->Snapshot();
        EXPECT_EQ(snapshot.shaped, c.shaped);
        EXPECT_TRUE(platform_test::SameRects(snapshot.shape, c.shown));
        std::vector<bool> clicks;
        for (const auto& [x, y] : {std::pair{4, 4}, std::pair{12, 4}, std::pair{31, 31}}) {
            EXPECT_EQ(snapshot.Shows(x, y), c.clicks[clicks.size()]) << x << "," << y;
            const std::size_t before = table.log.size();
            table.Click(x, y);
            clicks.push_back(table.log.size() == before + 2);
        }
        EXPECT_EQ(clicks, c.clicks);
    }
}

}  // namespace
