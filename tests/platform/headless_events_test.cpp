// The mouse, move and close rules of forms and picture boxes, on windows kept in memory: what a
// window raises for each press and release the window system delivers.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/events.h"
#include "platform/backend/surface_present.h"
#include "platform/backend/window_shape.h"
#include "platform/form.h"
#include "platform/headless/headless.h"
#include "platform/regions.h"
#include "tests/platform/rect_region.h"

namespace {

using platform::WindowHandle;
using platform::backend::PointerAction;
namespace headless = platform::headless;
using platform_test::RectRegion;

constexpr int kLeft = platform::vbLeftButton;
constexpr int kRight = platform::vbRightButton;

// A window's handlers, writing what they raise into one log.
struct Recorder {
    WindowHandle window = headless::MakeWindow(32, 32);
    std::vector<std::string> log;
    std::function<void(int, int, int, int)> onMouseDown = [this](int b, int s, int x, int y) {
        log.push_back("MouseDown " + std::to_string(b) + " " + std::to_string(s) + " " +
                      std::to_string(x) + "," + std::to_string(y));
    };
    std::function<void()> onClick = [this] { log.push_back("Click"); };
    std::function<void()> onDblClick = [this] { log.push_back("DblClick"); };
    std::function<void()> onMoved = [this] { log.push_back("Moved"); };

    Recorder() { Attach(); }
    ~Recorder() {
        platform::backend::DetachEvents(window);
        headless::DestroyWindow(window);
    }

    void Attach() {
        platform::backend::AttachEvents(window, {&onMouseDown, &onClick, &onDblClick, &onMoved,
                                                 [this] { log.push_back("CloseRequest"); }});
    }
};

struct Step {
    PointerAction action;
    int button;
    int x, y;
    int shift = 0;
};

TEST(HeadlessEvents, PressesAndReleasesRaiseTheFormsEvents) {
    using enum PointerAction;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> raised;
    };
    const std::vector<Case> cases = {
        {"a click",
         {{Press, kLeft, 1, 2}, {Release, kLeft, 1, 2}},
         {"MouseDown 1 0 15,30", "Click"}},
        {"released off the window",
         {{Press, kLeft, 1, 2}, {Release, kLeft, 40, 2}},
         {"MouseDown 1 0 15,30"}},
        {"a release whose press went to another window", {{Release, kLeft, 1, 2}}, {}},
        {"released at a negative pixel",
         {{Press, kLeft, 0, 0}, {Release, kLeft, -1, 0}},
         {"MouseDown 1 0 0,0"}},
        {"a double click: one Click, one DblClick, no Click on its second release",
         {{Press, kLeft, 3, 3},
          {Release, kLeft, 3, 3},
          {DoublePress, kLeft, 3, 3},
          {Release, kLeft, 3, 3}},
         {"MouseDown 1 0 45,45", "Click", "MouseDown 1 0 45,45", "DblClick"}},
        {"the click after a double click counts again",
         {{DoublePress, kLeft, 3, 3},
          {Release, kLeft, 3, 3},
          {Press, kLeft, 3, 3},
          {Release, kLeft, 3, 3}},
         {"MouseDown 1 0 45,45", "DblClick", "MouseDown 1 0 45,45", "Click"}},
        {"a right press between keeps the double click's release from clicking",
         {{DoublePress, kLeft, 3, 3}, {Press, kRight, 3, 3}, {Release, kLeft, 3, 3}},
         {"MouseDown 1 0 45,45", "DblClick", "MouseDown 2 0 45,45"}},
        {"right and middle presses report MouseDown only, with the shift code",
         {{Press, kRight, 31, 31, 1},
          {Release, kRight, 31, 31},
          {DoublePress, kRight, 31, 31, 6},
          {Press, platform::vbMiddleButton, 0, 5, 2},
          {Release, platform::vbMiddleButton, 0, 5}},
         {"MouseDown 2 1 465,465", "MouseDown 2 6 465,465", "MouseDown 4 2 0,75"}},
    };
    for (const Case& c : cases) {
        Recorder window;
        for (const Step& s : c.steps) {
            headless::Pointer(window.window, s.action, s.button, s.x, s.y, s.shift);
        }
        EXPECT_EQ(window.log, c.raised) << c.name;
    }
}

// The shape is the one the window owns: the last the window system took. A shape it refuses
// leaves the old one in place, for the clicks as for the screen.
TEST(HeadlessEvents, AReleaseClicksOnlyOnTheShapeTheWindowOwns) {
    struct Row {
        int pressX;
        int releaseX;
        bool clicks;
    };
    const std::vector<Row> rows = {
        {7, 7, true}, {8, 8, false}, {15, 15, false}, {16, 16, true}, {4, 12, false},
    };
    for (const bool refusedAfter : {false, true}) {
        Recorder window;
        const platform::RegionHandle shape = RectRegion({0, 0, 8, 8});
        ASSERT_EQ(platform::CombineRgn(shape, shape, RectRegion({16, 0, 24, 8}),
                                       platform::CombineMode::Or),
                  platform::RegionKind::Complex);
        ASSERT_NE(platform::SetWindowRgn(window.window, shape, false), 0);
        const platform::RegionHandle whole = RectRegion({0, 0, 32, 32});
        if (refusedAfter) {
            headless::RefuseWindowShapes(true);
            EXPECT_EQ(platform::SetWindowRgn(window.window, whole, false), 0);
            headless::RefuseWindowShapes(false);
        }
        for (const Row& row : rows) {
            window.log.clear();
            headless::Pointer(window.window, PointerAction::Press, kLeft, row.pressX, 4);
            headless::Pointer(window.window, PointerAction::Release, kLeft, row.releaseX, 4);
            EXPECT_EQ(window.log.size(), row.clicks ? 2u : 1u)
                << (refusedAfter ? "a shape refused after it; " : "") << "pressed at x "
                << row.pressX << ", released at x " << row.releaseX;
        }
        EXPECT_TRUE(platform::DeleteObject(whole));
    }
}

// A region given to a window is the window's: every call but SetWindowRgn refuses it, the same on
// every system, and it goes when the window takes another shape or is destroyed, never back to
// the program.
TEST(HeadlessEvents, AWindowOwnsItsShapeUntilItTakesAnotherOrGoes) {
    const WindowHandle window = headless::MakeWindow(8, 8);
    const WindowHandle other = headless::MakeWindow(8, 8);
    const platform::RegionHandle owned = RectRegion({0, 0, 4, 4});
    const platform::RegionHandle free = RectRegion({0, 0, 2, 2});
    ASSERT_NE(platform::SetWindowRgn(window, owned, false), 0);
    EXPECT_NE(platform::SetWindowRgn(window, owned, false), 0) << "its own shape again";

    platform::backend::PixelSurface surface;
    surface.Fit(8, 8, 0);
    const platform::BrushHandle brush =
        platform::CreateBrushIndirect({platform::BrushStyle::Solid, 0xFF, 0});
    EXPECT_EQ(platform::OffsetRgn(owned, 1, 1), platform::RegionKind::Error);
    EXPECT_EQ(platform::CombineRgn(owned, free, free, platform::CombineMode::Or),
              platform::RegionKind::Error);
    EXPECT_EQ(platform::CombineRgn(free, owned, free, platform::CombineMode::Or),
              platform::RegionKind::Error);
    EXPECT_EQ(platform::SelectClipRgn(surface.hdc(), owned), platform::RegionKind::Error);
    EXPECT_FALSE(platform::FillRgn(surface.hdc(), owned, brush));
    EXPECT_FALSE(platform::DeleteObject(owned));
    EXPECT_EQ(platform::SetWindowRgn(other, owned, false), 0) << "another window's shape";

    // Replaced: the old shape is gone, and no window can take it.
    const platform::RegionHandle next = RectRegion({0, 0, 6, 6});
    ASSERT_NE(platform::SetWindowRgn(window, next, false), 0);
    EXPECT_EQ(platform::SetWindowRgn(other, owned, false), 0);
    // Destroyed: its shape goes with it.
    headless::DestroyWindow(window);
    EXPECT_EQ(platform::SetWindowRgn(other, next, false), 0);
    EXPECT_EQ(platform::SetWindowRgn(window, free, false), 0) << "a window that has gone";
    EXPECT_TRUE(platform::DeleteObject(free));
    EXPECT_TRUE(platform::DeleteObject(brush));
    headless::DestroyWindow(other);
}

// A handler that closes its own form or destroys its own box takes the window's events with it:
// nothing more is raised for the press that ran it, and nothing for later ones. The object may
// go first (its events detached) or its window (destroyed with its form).
TEST(HeadlessEvents, AHandlerThatTakesItsWindowAwayEndsItsEvents) {
    const std::vector<std::pair<const char*, std::function<void(WindowHandle)>>> takers = {
        {"the object goes", [](WindowHandle w) { platform::backend::DetachEvents(w); }},
        {"the window goes", [](WindowHandle w) { headless::DestroyWindow(w); }},
    };
    for (const auto& taker : takers) {
        Recorder window;
        window.onMouseDown = [&](int, int, int, int) {
            window.log.push_back("MouseDown");
            taker.second(window.window);
        };
        window.Attach();
        headless::Pointer(window.window, PointerAction::DoublePress, kLeft, 1, 1);
        headless::Pointer(window.window, PointerAction::Release, kLeft, 1, 1);
        headless::Moved(window.window);
        EXPECT_EQ(window.log, std::vector<std::string>{"MouseDown"}) << taker.first;
    }
}

// A handler that ends its own window (its box destroyed from its own click) has the window
// hidden and ended only once the delivery that ran it has returned: the outermost one, where a
// nested loop delivered to the window again. Outside every delivery nothing is put off.
TEST(HeadlessEvents, AWindowEndedByItsOwnHandlerGoesOnceTheDeliveryReturns) {
    using platform::backend::EndAfterDelivery;
    using platform::backend::WindowExists;
    struct Case {
        const char* name;
        std::function<void(Recorder&, const std::function<void()>&)> arrange;
        std::function<void(WindowHandle)> deliver;
        std::vector<std::string> seen;
    };
    const auto press = [](WindowHandle w) {
        headless::Pointer(w, PointerAction::Press, kLeft, 1, 1);
    };
    const std::vector<Case> cases = {
        {"from its MouseDown",
         [](Recorder& r, const std::function<void()>& end) {
             r.onMouseDown = [end](int, int, int, int) { end(); };
         },
         press,
         {"asked: still there", "ended"}},
        {"from its Click",
         [](Recorder& r, const std::function<void()>& end) { r.onClick = end; },
         [](WindowHandle w) {
             headless::Pointer(w, PointerAction::Press, kLeft, 1, 1);
             headless::Pointer(w, PointerAction::Release, kLeft, 1, 1);
         },
         {"MouseDown 1 0 15,15", "asked: still there", "ended"}},
        {"from its close request",
         [](Recorder& r, const std::function<void()>& end) {
             platform::backend::AttachEvents(r.window, {nullptr, nullptr, nullptr, nullptr, end});
         },
         [](WindowHandle w) { headless::CloseRequest(w); },
         {"asked: still there", "ended"}},
        {"from a nested delivery to it",
         [](Recorder& r, const std::function<void()>& end) {
             r.onMoved = end;
             r.onMouseDown = [&r](int, int, int, int) {
                 headless::Moved(r.window);  // as a modal loop run by the handler would
                 r.log.push_back(WindowExists(r.window) ? "nested returned: still there"
                                                        : "nested returned: gone");
             };
         },
         press,
         {"asked: still there", "nested returned: still there", "ended"}},
    };
    for (const Case& c : cases) {
        Recorder window;
        const WindowHandle w = window.window;
        const std::function<void()> end = [&window, w] {
            const bool putOff = EndAfterDelivery(w, [&window, w] {
                window.log.push_back("ended");
                headless::DestroyWindow(w);
            });
            window.log.push_back(putOff && WindowExists(w) ? "asked: still there" : "asked: gone");
        };
        c.arrange(window, end);
        c.deliver(w);
        EXPECT_EQ(window.log, c.seen) << c.name;
        EXPECT_FALSE(WindowExists(w)) << c.name;
    }

    Recorder idle;
    bool ran = false;
    EXPECT_FALSE(EndAfterDelivery(idle.window, [&ran] { ran = true; }));
    press(idle.window);
    EXPECT_FALSE(ran) << "an end asked for outside a delivery is the caller's to do";
}

TEST(HeadlessEvents, AWindowAttachedAnewFromAHandlerStartsAfresh) {
    Recorder window;
    // Made again under the same handle from inside the handler: the new window's events start
    // afresh, and the old press raises nothing on them.
    window.onMouseDown = [&](int, int, int, int) {
        window.log.push_back("MouseDown");
        platform::backend::DetachEvents(window.window);
        window.onMouseDown = nullptr;
        window.Attach();
    };
    window.Attach();
    headless::Pointer(window.window, PointerAction::DoublePress, kLeft, 1, 1);
    headless::Pointer(window.window, PointerAction::Release, kLeft, 1, 1);
    EXPECT_EQ(window.log, (std::vector<std::string>{"MouseDown", "Click"}));
}

TEST(HeadlessEvents, AHandlerMayReplaceItselfWhileItRuns) {
    Recorder window;
    int first = 0;
    int second = 0;
    window.onClick = [&] {
        ++first;
        window.onClick = [&] { ++second; };  // destroys the running function's original
    };
    for (int i = 0; i < 2; ++i) {
        headless::Pointer(window.window, PointerAction::Press, kLeft, 1, 1);
        headless::Pointer(window.window, PointerAction::Release, kLeft, 1, 1);
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(HeadlessEvents, MovesAndCloseRequestsReachTheirWindowOnly) {
    Recorder window;
    Recorder other;
    headless::Moved(window.window);
    headless::CloseRequest(window.window);
    EXPECT_EQ(window.log, (std::vector<std::string>{"Moved", "CloseRequest"}));
    EXPECT_TRUE(other.log.empty());

    // A window whose events are detached (its object has gone) raises nothing at all.
    platform::backend::DetachEvents(window.window);
    window.log.clear();
    headless::Moved(window.window);
    headless::CloseRequest(window.window);
    headless::Pointer(window.window, PointerAction::Press, kLeft, 1, 1);
    EXPECT_TRUE(window.log.empty());
}

}  // namespace
