// The window drag's rule, the same on every window system: what the system is asked for and
// where the window goes for each press, move and release the window system delivers.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/events.h"
#include "platform/backend/window.h"
#include "platform/backend/window_move.h"
#include "platform/form.h"
#include "platform/headless/headless.h"
#include "platform/window_drag.h"

namespace {

using platform::WindowHandle;
using platform::backend::DragStep;
using platform::backend::PointerAction;
using platform::backend::ScreenPoint;
namespace backend = platform::backend;
namespace headless = platform::headless;

std::string Text(ScreenPoint p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// A top-level window at (100, 80) whose MouseDown hands every press to the drag, as a
// caption-less window's does; what it raises and what the system is asked, in one log.
struct DraggedWindow {
    WindowHandle window = headless::MakeWindow(32, 32);
    std::vector<std::string> log;
    std::function<void(int, int, int, int)> onMouseDown = [this](int, int, int, int) {
        log.push_back("MouseDown");
        platform::BeginWindowDrag(window);
    };
    std::function<void()> onClick = [this] { log.push_back("Click"); };
    std::function<void()> onDblClick = [this] { log.push_back("DblClick"); };

    explicit DraggedWindow(bool systemTakesMoves) {
        backend::WindowPlace place;
        place.origin = backend::WindowPlace::Origin{100, 80};
        backend::PlaceWindow(window, place);
        backend::AttachEvents(window, {&onMouseDown, &onClick, &onDblClick, nullptr, nullptr});
        headless::AnswerSystemMoves([this, systemTakesMoves](WindowHandle w, DragStep step,
                                                             ScreenPoint press, ScreenPoint now) {
            EXPECT_EQ(w, window);
            switch (step) {
                case DragStep::Armed:
                    log.push_back("Armed");
                    return true;
                case DragStep::Start:
                    log.push_back("Start from " + Text(press) + " at " + Text(now));
                    return systemTakesMoves;
                case DragStep::Ended:
                    log.push_back("Ended");
                    return true;
            }
            return false;
        });
    }
    ~DraggedWindow() {
        headless::AnswerSystemMoves(nullptr);
        backend::DetachEvents(window);
        headless::DestroyWindow(window);
    }

    ScreenPoint Origin() const {
        const platform::Rect frame = backend::WindowFrame(window);
        return {frame.left, frame.top};
    }
};

enum class Input { LeftPress, LeftDoublePress, LeftRelease, RightPress, Move, Lost, Begin };

struct Step {
    Input input;
    ScreenPoint at{};  // on the screen
};

TEST(HeadlessWindowDrag, ThePressArmsAndTheWayPastTheDistanceMoves) {
    using enum Input;
    struct Case {
        const char* name;
        bool systemTakesMoves;
        std::vector<Step> steps;
        std::vector<std::string> seen;  // the log, with "at x,y" wherever a step moved the window
    };
    // The drag distance is 4 pixels along either axis.
    const std::vector<Case> cases = {
        {"moves within the distance, then the release: a click",
         true,
         {{LeftPress, {110, 100}},
          {Move, {113, 100}},
          {Move, {107, 103}},
          {LeftRelease, {113, 103}}},
         {"MouseDown", "Armed", "Ended", "Click"}},
        {"past the distance: the system's move, measured from the press",
         true,
         {{LeftPress, {110, 100}}, {Move, {113, 102}}, {Move, {110, 96}}, {Move, {150, 150}}},
         {"MouseDown", "Armed", "Start from 110,100 at 110,96", "Ended"}},
        {"the system refuses: the window follows the pointer until the release",
         false,
         {{LeftPress, {110, 100}},
          {Move, {114, 100}},
          {Move, {50, 60}},
          {LeftRelease, {50, 60}},
          {Move, {0, 0}}},
         {"MouseDown", "Armed", "Start from 110,100 at 114,100", "at 104,80", "at 40,40", "Ended",
          "Click"}},
        {"the window loses the pointer: the drag ends",
         true,
         {{LeftPress, {110, 100}}, {Lost}, {Move, {150, 150}}},
         {"MouseDown", "Armed", "Ended"}},
        {"a double click keeps its meaning",
         true,
         {{LeftPress, {110, 100}},
          {LeftRelease, {110, 100}},
          {LeftDoublePress, {110, 100}},
          {LeftRelease, {110, 100}}},
         {"MouseDown", "Armed", "Ended", "Click", "MouseDown", "Armed", "DblClick", "Ended"}},
        {"no left press in progress: nothing to drag",
         true,
         {{Begin},
          {RightPress, {110, 100}},
          {Move, {150, 150}},
          {LeftPress, {110, 100}},
          {LeftRelease, {110, 100}},
          {Begin},
          {Move, {150, 150}}},
         {"MouseDown", "MouseDown", "Armed", "Ended", "Click"}},
    };
    for (const Case& c : cases) {
        headless::SetDragDistance(4);
        DraggedWindow w(c.systemTakesMoves);
        for (const Step& step : c.steps) {
            const ScreenPoint before = w.Origin();
            const int x = step.at.x - before.x;
            const int y = step.at.y - before.y;
            switch (step.input) {
                case LeftPress:
                    headless::Pointer(w.window, PointerAction::Press, platform::vbLeftButton, x, y);
                    break;
                case LeftDoublePress:
                    headless::Pointer(w.window, PointerAction::DoublePress, platform::vbLeftButton,
                                      x, y);
                    break;
                case LeftRelease:
                    headless::Pointer(w.window, PointerAction::Release, platform::vbLeftButton, x,
                                      y);
                    break;
                case RightPress:
                    headless::Pointer(w.window, PointerAction::Press, platform::vbRightButton, x,
                                      y);
                    headless::Pointer(w.window, PointerAction::Release, platform::vbRightButton, x,
                                      y);
                    break;
                case Move:
                    headless::Pointer(w.window, PointerAction::Move, 0, x, y);
                    break;
                case Lost:
                    headless::Pointer(w.window, PointerAction::Lost, 0, 0, 0);
                    break;
                case Begin:
                    platform::BeginWindowDrag(w.window);
                    break;
            }
            const ScreenPoint after = w.Origin();
            if (after.x != before.x || after.y != before.y) {
                w.log.push_back("at " + Text(after));
            }
        }
        EXPECT_EQ(w.log, c.seen) << c.name;
    }
}

}  // namespace
