// Dragging the borderless main window by its background. With no window manager the window
// follows the pointer by itself (Qt's offscreen platform) or in the system's own move loop
// (Win32); the end-to-end tests cover a window manager's own move.

#include <functional>
#include <ostream>
#include <vector>

#include "platform/form.h"
#include "shell/drag_form.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/window_probe.h"

namespace shell_test {
namespace {

class DragFormTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        MakeDraggableMainForm([this] { ++presses_; });
        form1_->OnDblClick = [this] { ++doubleClicks_; };
    }

    struct Pt {
        int x;
        int y;
        bool operator==(const Pt&) const = default;
        friend void PrintTo(const Pt& p, std::ostream* out) { *out << p.x << ", " << p.y; }
    };

    Pt Pos() const { return {form1_->Left() / 15, form1_->Top() / 15}; }

    // The pointer at a screen position, as the window sees it now.
    Pt Local(Pt global) const {
        const probe::Point at = probe::ScreenPosition(form1_->hwnd());
        return {global.x - at.x, global.y - at.y};
    }

    void Press(Pt global) {
        probe::Press(form1_->hwnd(), Local(global).x, Local(global).y, platform::vbLeftButton);
    }
    void MoveTo(Pt global) { probe::MoveTo(form1_->hwnd(), Local(global).x, Local(global).y); }
    void Release(Pt global) {
        probe::Release(form1_->hwnd(), Local(global).x, Local(global).y, platform::vbLeftButton);
    }

    // Once a drag has started, the window system may move the window in a loop of its own until
    // the release: what comes after the move that starts it runs in these steps, one after the
    // other from whatever loop runs then, each once the last one's input has been handled.
    void ThenSteps(std::vector<std::function<void()>> steps) {
        steps_ = std::move(steps);
        stepsDone_ = 0;
        QueueStep();
    }
    bool StepsDone() const { return stepsDone_ == steps_.size(); }

    void QueueStep() {
        probe::RunWhen({}, [this] {
            steps_[stepsDone_]();
            if (++stepsDone_ < steps_.size()) {
                QueueStep();
            }
        });
    }

    std::vector<std::function<void()>> steps_;
    std::size_t stepsDone_ = 0;

    int presses_ = 0;
    int doubleClicks_ = 0;
};

TEST_F(DragFormTest, WindowFollowsThePointerUntilRelease) {
    // Pressed 30, 20 pixels into the window, so that the pointer can take it off the screen's
    // top-left corner while staying on the screen itself.
    Press({130, 120});
    ThenSteps({
        [&] {
            EXPECT_EQ(Pos(), (Pt{150, 130}));
            MoveTo({110, 80});
        },
        [&] {
            EXPECT_EQ(Pos(), (Pt{80, 60}));
            MoveTo({0, 5});  // off the top-left corner: negative positions are kept
        },
        [&] {
            EXPECT_EQ(Pos(), (Pt{-30, -15}));
            Release({0, 5});
        },
    });
    MoveTo({180, 150});
    ASSERT_TRUE(probe::WaitFor([&] { return StepsDone(); }, 5000));
    EXPECT_EQ(Pos(), (Pt{-30, -15}));
    // After the release the pointer moves alone.
    MoveTo({200, 200});
    EXPECT_EQ(Pos(), (Pt{-30, -15}));
}

TEST_F(DragFormTest, MovementWithinTheDragDistanceLeavesTheWindowAlone) {
    const int distance = probe::DragStartDistance();
    ASSERT_GT(distance, 1);
    Press({110, 110});
    MoveTo({110 + distance - 1, 110});
    EXPECT_EQ(Pos(), (Pt{100, 100}));
    Release({110 + distance - 1, 110});
    EXPECT_EQ(Pos(), (Pt{100, 100}));
    EXPECT_EQ(presses_, 1);
}

TEST_F(DragFormTest, ClickAndDoubleClickWithoutMovementKeepTheirMeaning) {
    probe::Click(form1_->hwnd(), 10, 10, platform::vbLeftButton);
    EXPECT_EQ(Pos(), (Pt{100, 100}));
    probe::DoubleClick(form1_->hwnd(), 10, 10);
    EXPECT_EQ(Pos(), (Pt{100, 100}));
    EXPECT_EQ(doubleClicks_, 1);
    // The drag is armed by every press, the double click's as well, and works right after.
    Press({110, 110});
    ThenSteps({[&] { Release({130, 110}); }});
    MoveTo({130, 110});
    ASSERT_TRUE(probe::WaitFor([&] { return StepsDone(); }, 5000));
    EXPECT_EQ(Pos(), (Pt{120, 100}));
}

TEST_F(DragFormTest, RightPressDoesNotDrag) {
    probe::Press(form1_->hwnd(), 10, 10, platform::vbRightButton);
    probe::MoveTo(form1_->hwnd(), 60, 60);
    probe::Release(form1_->hwnd(), 60, 60, platform::vbRightButton);
    EXPECT_EQ(Pos(), (Pt{100, 100}));
}

TEST_F(DragFormTest, PressWithoutDragFormDoesNotDrag) {
    form1_->OnMouseDown = nullptr;  // a press that the window's code does not hand to the drag
    Press({110, 110});
    MoveTo({160, 140});
    Release({160, 140});
    EXPECT_EQ(Pos(), (Pt{100, 100}));
}

}  // namespace
}  // namespace shell_test
