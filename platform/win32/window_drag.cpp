// Dragging a caption-less window. The press only arms the drag; the system's move loop starts
// once the pointer has left the system's drag rectangle with the button still held. Starting the
// move loop on the press itself would swallow the release, and with it every click and double
// click on the window's background.
//
// Where the user has full-window dragging off, the system's move loop drags only an outline and
// the table stays behind until the release. So the setting is switched on from the press to the
// end of the drag, however it ends (release, lost capture, the move loop's end), and then put
// back. The change is made for the session only, never written to the user's profile: a program
// ended during a drag then leaves the user's own setting in place for the next logon, where one
// written to the profile would stay on for good ("SystemParametersInfoW function (winuser.h)":
// without SPIF_UPDATEINIFILE the user profile is not updated).

#include "platform/window_drag.h"

#include <windowsx.h>

#include <cstdlib>
#include <optional>

#include "platform/backend/system.h"
#include "platform/win32/native.h"

namespace platform {
namespace {

struct Drag {
    HWND window = nullptr;  // armed by its press, until the move starts or the button is up
    POINT press{};          // screen pixels
    // The user's full-window-drag setting while a drag switched it on: what to put back.
    std::optional<BOOL> settingBefore;
};

Drag& TheDrag() {
    static Drag drag;
    return drag;
}

void SwitchFullWindowDragOn() {
    std::optional<BOOL>& before = TheDrag().settingBefore;
    if (before) {
        return;  // already on for a drag that has not ended
    }
    // An end from inside a drag (the game over of a round dealt on while the table is dragged)
    // leaves the user's full-window-drag setting as the user had it.
    static const bool putBackAtEnd = [] {
        backend::WhenProgramEnds(&win32::PutFullWindowDragBack);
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

// The drag rectangle is measured in logical pixels, as every distance of the program: on a
// screen shown at twice the scale the pointer travels twice as many device pixels before a drag.
bool BeyondDragRectangle(POINT from, POINT to) {
    const int scale = win32::Scale();
    return std::abs(to.x - from.x) > ::GetSystemMetrics(SM_CXDRAG) / 2 * scale ||
           std::abs(to.y - from.y) > ::GetSystemMetrics(SM_CYDRAG) / 2 * scale;
}

}  // namespace

namespace win32 {

void PutFullWindowDragBack() {
    std::optional<BOOL>& before = TheDrag().settingBefore;
    if (!before) {
        return;
    }
    if (!*before) {
        ::SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, SPIF_SENDCHANGE);
    }
    before.reset();
}

bool DragHandlesMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Drag& drag = TheDrag();
    if (drag.window != window) {
        return false;
    }
    switch (message) {
        case WM_MOUSEMOVE: {
            if (!(wParam & MK_LBUTTON)) {
                drag.window = nullptr;
                ::ReleaseCapture();
                PutFullWindowDragBack();
                return false;
            }
            POINT now{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ::ClientToScreen(window, &now);
            if (!BeyondDragRectangle(drag.press, now)) {
                return true;
            }
            drag.window = nullptr;
            ::ReleaseCapture();
            // The system's move loop measures from where the pointer is when it starts: the way
            // already travelled is made up first, so that the press point stays under the pointer.
            RECT at{};
            ::GetWindowRect(window, &at);
            ::SetWindowPos(window, nullptr, at.left + now.x - drag.press.x,
                           at.top + now.y - drag.press.y, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            // The system's own move loop, as for a press on a caption bar; it returns once the
            // button is released. Timers and paints go on meanwhile.
            ::SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(now.x, now.y));
            PutFullWindowDragBack();
            return true;
        }
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
        case WM_CANCELMODE:
            drag.window = nullptr;
            if (message == WM_LBUTTONUP) {
                ::ReleaseCapture();
            }
            PutFullWindowDragBack();
            return false;  // the release is still the window's: its click
        default:
            return false;
    }
}

}  // namespace win32

void BeginWindowDrag(WindowHandle window) {
    const HWND native = win32::NativeWindow(window);
    if (!native || !(::GetKeyState(VK_LBUTTON) & 0x8000)) {
        return;  // the button is already up: nothing to drag
    }
    Drag& drag = TheDrag();
    drag.window = native;
    SwitchFullWindowDragOn();
    const DWORD at = ::GetMessagePos();
    drag.press = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    // Moves beyond the window's 32 pixels must still reach it.
    ::SetCapture(native);
}

bool LeftButtonHeld() {
    // GetAsyncKeyState reads the physical buttons, not the logical ones they are mapped to
    // ("GetAsyncKeyState function"): with the buttons swapped the primary one is VK_RBUTTON.
    const int primary = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return (::GetAsyncKeyState(primary) & 0x8000) != 0;
}

}  // namespace platform
