// The user's full-window-drag setting around a drag of the main window on Windows: on for the
// drag's whole length, so that the table itself follows the pointer, then as the user had it,
// however the drag ends; and never written to the user's profile.

#include <windows.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/win32/native.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/window_probe.h"

namespace shell_test {
namespace {

bool FullWindowDrag() {
    BOOL on = FALSE;
    ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &on, 0);
    return on != FALSE;
}

void SetFullWindowDrag(bool on) {
    ::SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, on, nullptr, 0);
}

// The setting as the user's profile keeps it.
std::wstring StoredSetting() {
    wchar_t value[16] = {};
    DWORD size = sizeof value;
    if (::RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"DragFullWindows",
                       RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) {
        return L"<none>";
    }
    return value;
}

enum class End { MoveLoopRelease, ReleaseWithoutMoving, CaptureLost, ProgramEnds };

struct DragCase {
    const char* name;
    bool userSetting;
    End end;
};

class FullWindowDragTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        MakeDraggableMainForm();
    }
    void TearDown() override {
        SetFullWindowDrag(userSetting_);
        ShellTest::TearDown();
    }
    const bool userSetting_ = FullWindowDrag();
};

TEST_F(FullWindowDragTest, OnForTheDragAndAsTheUserHadItAfterwards) {
    const std::vector<DragCase> cases = {
        {"off, a drag in the system's move loop", false, End::MoveLoopRelease},
        {"on, a drag in the system's move loop", true, End::MoveLoopRelease},
        {"off, a press and release without moving", false, End::ReleaseWithoutMoving},
        {"off, the capture taken away during the press", false, End::CaptureLost},
        {"off, the program ending during the press", false, End::ProgramEnds},
    };
    const std::wstring stored = StoredSetting();
    const platform::WindowHandle table = form1_->hwnd();
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetFullWindowDrag(c.userSetting);
        probe::Press(table, 10, 10, platform::vbLeftButton);
        EXPECT_TRUE(FullWindowDrag()) << "from the press on";
        bool onDuringTheLoop = false;
        bool loopRan = false;
        switch (c.end) {
            case End::MoveLoopRelease:
                probe::RunWhen({}, [&] {
                    loopRan = true;
                    onDuringTheLoop = FullWindowDrag();
                    probe::Release(table, 40, 30, platform::vbLeftButton);
                });
                probe::MoveTo(table, 40, 30);
                ASSERT_TRUE(probe::WaitFor([&] { return loopRan; }));
                EXPECT_TRUE(onDuringTheLoop);
                break;
            case End::ReleaseWithoutMoving:
                probe::Release(table, 10, 10, platform::vbLeftButton);
                break;
            case End::CaptureLost: {
                // Another window of the program takes the mouse (as a menu or a message box
                // would), and the button goes up over it.
                platform::Form other("Other");
                ::SetCapture(platform::win32::NativeWindow(other.hwnd()));
                ::ReleaseCapture();
                break;
            }
            case End::ProgramEnds:
                // As the game over does when a tick settles the last round during a drag.
                EXPECT_THROW(platform::EndProgram(0), ProgramEnded);
                EXPECT_EQ(FullWindowDrag(), c.userSetting) << "at the end";
                probe::Release(table, 10, 10, platform::vbLeftButton);
                break;
        }
        probe::WaitFor([] { return false; }, 100);
        EXPECT_EQ(FullWindowDrag(), c.userSetting);
        EXPECT_TRUE(StoredSetting() == stored) << "the user's profile was written";
    }
}

}  // namespace
}  // namespace shell_test
