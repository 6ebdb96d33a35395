// Mouse input through the views' shapes, as the window system delivers it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/picture_box.h"
#include "rgn/rgn_user_function.h"
#include "tests/support/window_probe.h"

namespace {

using namespace mod_RGN_UserFunction;

constexpr int kTwips = 15;

class MouseRouting : public testing::Test {
  protected:
    // One table window for the whole suite, its views made afresh for each test: under Wine
    // without a window manager, hiding a shown window waits two seconds for a manager to answer.
    static void SetUpTestSuite() {
        sharedForm = new platform::Form("RoutingForm");
        sharedForm->Resize(32 * kTwips, 32 * kTwips);
    }
    static void TearDownTestSuite() {
        delete sharedForm;
        sharedForm = nullptr;
    }

    void SetUp() override {
        form.OnClick = [this] { log.push_back("form click"); };
        form.OnMouseDown = [this](int button, int, int, int) {
            log.push_back("form down " + std::to_string(button));
        };
        for (int i = 0; i < 3; ++i) {
            auto box = std::make_unique<platform::PictureBox>(form);
            const std::string name = "view" + std::to_string(i);
            box->OnClick = [this, name] { log.push_back(name + " click"); };
            box->OnDblClick = [this, name] { log.push_back(name + " dblclick"); };
            box->OnMouseDown = [this, name](int button, int, int x, int y) {
                log.push_back(name + " down " + std::to_string(button) + " at " +
                              std::to_string(x) + "," + std::to_string(y));
            };
            MakeRGNCanvas(*box, rgn::CanvasMode::PaintPieces, 32 * kTwips, 32 * kTwips);
            views.push_back(std::move(box));
        }
        // view0: a card back over x 1..9, y 1..13; view1 above it: one over x 6..14, y 6..18;
        // view2 on top: its one piece lies wholly outside.
        Shape(0, 3, 0, 0);
        Shape(1, 3, 5, 5);
        Shape(2, 4, 32, 0);
        form.Show();
        ASSERT_TRUE(probe::WaitShown(form.hwnd()));
    }

    void TearDown() override {
        views.clear();
        form.OnClick = nullptr;
        form.OnMouseDown = nullptr;
    }

    void Shape(int view, int piece, int x, int y) {
        AddRGNPiece(piece, *views[static_cast<std::size_t>(view)], x * kTwips, y * kTwips);
        SetRGNCanvas(*views[static_cast<std::size_t>(view)]);
    }

    std::vector<std::string> ClickAt(int x, int y) {
        log.clear();
        // From outside: the event goes through the window system's hit-testing, shapes included.
        probe::Click(form.hwnd(), x, y, platform::vbLeftButton);
        return log;
    }

    static inline platform::Form* sharedForm = nullptr;
    platform::Form& form = *sharedForm;
    std::vector<std::unique_ptr<platform::PictureBox>> views;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(MouseRouting, AClickLandsOnTheTopmostShapeUnderThePoint) {
    struct Case {
        int x, y;
        Log want;
    };
    const Case cases[] = {
        {2, 2, {"view0 down 1 at 30,30", "view0 click"}},
        {7, 7, {"view1 down 1 at 105,105", "view1 click"}},  // both shapes: the upper one
        {3, 12, {"view0 down 1 at 45,180", "view0 click"}},
        {12, 17, {"view1 down 1 at 180,255", "view1 click"}},
        {20, 20, {"form down 1", "form click"}},  // no shape there: the table beneath
        {0, 0, {"form down 1", "form click"}},
        {10, 3, {"form down 1", "form click"}},  // just right of view0's shape
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClickAt(c.x, c.y), c.want) << c.x << ", " << c.y;
    }
}

TEST_F(MouseRouting, RaisingAViewPutsItOnTop) {
    views[0]->ZOrder();
    EXPECT_EQ(ClickAt(7, 7), (Log{"view0 down 1 at 105,105", "view0 click"}));
    EXPECT_EQ(ClickAt(12, 12), (Log{"view1 down 1 at 180,180", "view1 click"}));
}

TEST_F(MouseRouting, ReshapingMovesWhereTheViewListens) {
    Shape(0, 8, 0, 18);  // a badge over x 5..26, y 21..30
    EXPECT_EQ(ClickAt(2, 2), (Log{"form down 1", "form click"}));
    EXPECT_EQ(ClickAt(20, 25), (Log{"view0 down 1 at 300,375", "view0 click"}));
    Shape(0, 8, 32, 18);  // wholly outside: deaf
    EXPECT_EQ(ClickAt(20, 25), (Log{"form down 1", "form click"}));
}

TEST_F(MouseRouting, RightPressReportsItsButtonAndGivesNoClick) {
    log.clear();
    probe::Click(form.hwnd(), 2, 2, platform::vbRightButton);
    EXPECT_EQ(log, (Log{"view0 down 2 at 30,30"}));
}

TEST_F(MouseRouting, ReleaseOutsideTheShapeIsNoClick) {
    log.clear();
    probe::Press(form.hwnd(), 2, 2, platform::vbLeftButton);
    probe::Release(form.hwnd(), 20, 20, platform::vbLeftButton);
    EXPECT_EQ(log, (Log{"view0 down 1 at 30,30"}));
}

TEST_F(MouseRouting, ADoubleClickIsOneClickAndOneDblClick) {
    log.clear();
    probe::DoubleClick(form.hwnd(), 2, 2);
    EXPECT_EQ(log, (Log{"view0 down 1 at 30,30", "view0 click", "view0 down 1 at 30,30",
                        "view0 dblclick"}));
    // The next press starts a click of its own again.
    log.clear();
    EXPECT_EQ(ClickAt(2, 2), (Log{"view0 down 1 at 30,30", "view0 click"}));
}

// Its window goes once the event that ran the handler has been handled, and with it the shape:
// the next click at the point lands on the table.
TEST_F(MouseRouting, AViewMayGoInsideItsOwnHandlers) {
    struct Case {
        const char* name;
        std::function<void()> arrange;  // the handler that destroys view0
        std::function<void()> input;
        Log want;
    };
    const auto going = [this] {
        log.push_back("going");
        views[0].reset();
    };
    const Case cases[] = {
        {"its Click", [&] { views[0]->OnClick = going; }, [this] { ClickAt(2, 2); },
         Log{"view0 down 1 at 30,30", "going"}},
        {"its MouseDown of a right press",
         [&] { views[0]->OnMouseDown = [&](int, int, int, int) { going(); }; },
         [this] { probe::Click(form.hwnd(), 2, 2, platform::vbRightButton); }, Log{"going"}},
        {"its DblClick", [&] { views[0]->OnDblClick = going; },
         [this] { probe::DoubleClick(form.hwnd(), 2, 2); },
         Log{"view0 down 1 at 30,30", "view0 click", "view0 down 1 at 30,30", "going"}},
    };
    for (const Case& c : cases) {
        if (&c != cases) {
            TearDown();
            SetUp();  // view0 afresh
        }
        c.arrange();
        log.clear();
        c.input();
        EXPECT_EQ(log, c.want) << c.name;
        probe::HandlePendingEvents();
        EXPECT_EQ(ClickAt(2, 2), (Log{"form down 1", "form click"})) << c.name;
    }
}

TEST_F(MouseRouting, AHandlerMayReplaceItself) {
    views[0]->OnClick = [this] {
        views[0]->OnClick = [this] { log.push_back("second handler"); };
        log.push_back("first handler");
    };
    EXPECT_EQ(ClickAt(2, 2), (Log{"view0 down 1 at 30,30", "first handler"}));
    EXPECT_EQ(ClickAt(2, 2), (Log{"view0 down 1 at 30,30", "second handler"}));
}

}  // namespace
