// The system's own move of a caption-less window, lent to the runtime's drag (window_drag.cpp).
//
// Where the user has full-window dragging off, the system's move loop drags only an outline and
// the table stays behind until the release. So the setting is switched on from the press that
// arms a drag to the end of the drag, however it ends (release, lost capture, the move loop's
// end), and then put back. The change is made for the session only, never written to the user's
// profile: a program ended during a drag then leaves the user's own setting in place for the next
// logon, where one written to the profile would stay on for good ("SystemParametersInfoW function
// (winuser.h)": without SPIF_UPDATEINIFILE the user profile is not updated).

#include "platform/window_drag.h"

#include <windowsx.h>

#include <optional>

#include "platform/backend/system.h"
#include "platform/backend/window_move.h"
#include "platform/win32/native.h"

namespace platform {
namespace {

// The user's full-window-drag setting while a drag switched it on: what to put back.
std::optional<BOOL>& SettingBefore() {
    static std::optional<BOOL> before;
    return before;
}

// Where the press that armed the drag was, in device pixels of the screen. The runtime's points
// are rounded to the desktop's logical pixels, and the way travelled made up from two rounded
// points may be a device pixel off at a scale above one: the message's own point is exact.
POINT& PressOnDevice() {
    static POINT press{};
    return press;
}

POINT MessagePoint() {
    const DWORD at = ::GetMessagePos();
    return {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
}

// The setting as the user had it, if a drag that has not ended yet changed it.
void PutFullWindowDragBack() {
    std::optional<BOOL>& before = SettingBefore();
    if (!before) {
        return;
    }
    if (!*before) {
        ::SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, SPIF_SENDCHANGE);
    }
    before.reset();
}

void SwitchFullWindowDragOn() {
    std::optional<BOOL>& before = SettingBefore();
    if (before) {
        return;  // already on for a drag that has not ended
    }
    // An end from inside a drag (the game over of a round dealt on while the table is dragged)
    // leaves the user's full-window-drag setting as the user had it.
    static const bool putBackAtEnd = [] {
        backend::WhenProgramEnds(&PutFullWindowDragBack);
        return true;
    }();
    (void)putBackAtEnd;
    BOOL on = FALSE;  // a failed query counts as off, so that the drag still shows the window
    ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &on, 0);
    before = on;
    if (!on) {
        ::SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, SPIF_SENDCHANGE);
    }
}

}  // namespace

// Armed from the press's own delivery (BeginWindowDrag from its MouseDown), started from a move's:
// the messages being handled then give the press and the pointer to the device pixel.
bool backend::SystemMove(WindowHandle window, DragStep step, ScreenPoint, ScreenPoint) {
    switch (step) {
        case DragStep::Armed:
            PressOnDevice() = MessagePoint();
            SwitchFullWindowDragOn();
            return true;
        case DragStep::Ended:
            PutFullWindowDragBack();
            return true;
        case DragStep::Start:
            break;
    }
    const HWND native = win32::NativeWindow(window);
    if (!native) {
        return false;
    }
    // The move loop reads the mouse itself: the window's hold on the pointer ends here.
    ::ReleaseCapture();
    // The system's move loop measures from where the pointer is when it starts: the way already
    // travelled is made up first, so that the press point stays under the pointer.
    const POINT press = PressOnDevice();
    const POINT now = MessagePoint();
    RECT at{};
    ::GetWindowRect(native, &at);
    ::SetWindowPos(native, nullptr, at.left + now.x - press.x, at.top + now.y - press.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The system's own move loop, as for a press on a caption bar; it returns once the button is
    // released. Timers and paints go on meanwhile.
    ::SendMessageW(native, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(now.x, now.y));
    return true;
}

bool LeftButtonHeld() {
    // GetAsyncKeyState reads the physical buttons, not the logical ones they are mapped to
    // ("GetAsyncKeyState function"): with the buttons swapped the primary one is VK_RBUTTON.
    const int primary = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return (::GetAsyncKeyState(primary) & 0x8000) != 0;
}

}  // namespace platform
