// Dragging the borderless main window by its background. The offscreen platform has no window
// manager, so the window follows the pointer by itself here; the end-to-end tests cover the
// window manager's own move.

#include <QGuiApplication>
#include <QPoint>
#include <QStyleHints>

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
        MakeMainForm(100 * 15, 100 * 15, 20);
        form1_->OnMouseDown = [this](int button, int, int, int) {
            ++presses_;
            if (button == platform::vbLeftButton) {
                shell::DragForm(*form1_);
            }
        };
        form1_->OnDblClick = [this] { ++doubleClicks_; };
    }

    QPoint Pos() const { return {form1_->Left() / 15, form1_->Top() / 15}; }

    // The pointer at a screen position, as the window sees it now.
    QPoint Local(QPoint global) const {
        const probe::Point at = probe::ScreenPosition(form1_->hwnd());
        return global - QPoint(at.x, at.y);
    }

    void Press(QPoint global) {
        probe::Press(form1_->hwnd(), Local(global).x(), Local(global).y(), platform::vbLeftButton);
    }
    void MoveTo(QPoint global) {
        probe::MoveTo(form1_->hwnd(), Local(global).x(), Local(global).y());
    }
    void Release(QPoint global) {
        probe::Release(form1_->hwnd(), Local(global).x(), Local(global).y(),
                       platform::vbLeftButton);
    }

    int presses_ = 0;
    int doubleClicks_ = 0;
};

TEST_F(DragFormTest, WindowFollowsThePointerUntilRelease) {
    Press({110, 110});
    MoveTo({160, 140});
    EXPECT_EQ(Pos(), QPoint(150, 130));
    MoveTo({90, 70});
    EXPECT_EQ(Pos(), QPoint(80, 60));
    MoveTo({-20, -5});  // off the top-left corner: negative positions are kept
    EXPECT_EQ(Pos(), QPoint(-30, -15));
    Release({-20, -5});
    EXPECT_EQ(Pos(), QPoint(-30, -15));
    // After the release the pointer moves alone.
    MoveTo({200, 200});
    EXPECT_EQ(Pos(), QPoint(-30, -15));
}

TEST_F(DragFormTest, MovementWithinTheDragDistanceLeavesTheWindowAlone) {
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    ASSERT_GT(distance, 1);
    Press({110, 110});
    MoveTo({110 + distance - 1, 110});
    EXPECT_EQ(Pos(), QPoint(100, 100));
    Release({110 + distance - 1, 110});
    EXPECT_EQ(Pos(), QPoint(100, 100));
    EXPECT_EQ(presses_, 1);
}

TEST_F(DragFormTest, ClickAndDoubleClickWithoutMovementKeepTheirMeaning) {
    probe::Click(form1_->hwnd(), 10, 10, platform::vbLeftButton);
    EXPECT_EQ(Pos(), QPoint(100, 100));
    probe::DoubleClick(form1_->hwnd(), 10, 10);
    EXPECT_EQ(Pos(), QPoint(100, 100));
    EXPECT_EQ(doubleClicks_, 1);
    // The drag is armed by every press, the double click's as well, and works right after.
    Press({110, 110});
    MoveTo({130, 110});
    Release({130, 110});
    EXPECT_EQ(Pos(), QPoint(120, 100));
}

TEST_F(DragFormTest, RightPressDoesNotDrag) {
    probe::Press(form1_->hwnd(), 10, 10, platform::vbRightButton);
    probe::MoveTo(form1_->hwnd(), 60, 60);
    probe::Release(form1_->hwnd(), 60, 60, platform::vbRightButton);
    EXPECT_EQ(Pos(), QPoint(100, 100));
}

TEST_F(DragFormTest, PressWithoutDragFormDoesNotDrag) {
    form1_->OnMouseDown = nullptr;  // a press that the window's code does not hand to the drag
    Press({110, 110});
    MoveTo({160, 140});
    Release({160, 140});
    EXPECT_EQ(Pos(), QPoint(100, 100));
}

}  // namespace
}  // namespace shell_test
