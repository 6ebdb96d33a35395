#pragma once

// Backend interface: included only by the runtime in platform/ and by the backends.
//
// The one way up: a backend hands each pointer, move and close event of a window it made to the
// runtime, in pixels, and the runtime decides what the window's events are (Click, DblClick,
// MouseDown, Moved, the close request) and drives the window drag (window_drag.h). A handler may
// close its own form or destroy its own box; the runtime then raises nothing more for that window,
// and ends the window only once the delivery has returned (EndAfterDelivery), so that a backend
// never loses a window while it is still handing it an event.

#include <functional>

#include "platform/handles.h"

namespace platform {
class Form;
class PictureBox;
}  // namespace platform

namespace platform::backend {

enum class PointerAction {
    Press,
    DoublePress,  // the second press of a double click, delivered instead of its Press
    Release,
    // The pointer moved over the window, or anywhere while a press holds it for the window:
    // delivered at least for every move while a button is held. No button of its own.
    Move,
    // The window lost the pointer while a press held it (another window took it): no button,
    // no point.
    Lost,
};

// A point on the screen, in the units of a top-level window's WindowFrame and of its
// WindowPlace origin (logical pixels of the desktop).
struct ScreenPoint {
    int x = 0;
    int y = 0;
};

struct PointerEvent {
    PointerAction action = PointerAction::Press;
    int button = 0;  // vbLeftButton, vbRightButton or vbMiddleButton (form.h); 0 for others
    int shift = 0;   // Shift 1, Ctrl 2, Alt 4
    int x = 0;       // pixels of the window's client area
    int y = 0;
    ScreenPoint onScreen;   // the same point on the screen
    bool leftHeld = false;  // a move's: whether the left (the primary) button is held
};

void DeliverPointer(WindowHandle window, const PointerEvent& event);
// The window has moved on the screen (each step of a drag, too).
void DeliverMoved(WindowHandle window);
// The window system has put a top-level window's frame around it, or another one, since it was
// last placed (a window manager frames a window only once it is shown): a form centred and not
// moved since is centred again if its outer size has changed.
void DeliverFramed(WindowHandle window);
// The window system asks the window to close.
void DeliverCloseRequest(WindowHandle window);
// Enter or Return in the window: true when the window has a default key's action, which has run;
// false, and nothing run, otherwise (the key is the system's then).
bool DeliverDefaultKey(WindowHandle window);

// The system is about to show the program's windows at another whole number of device pixels per
// pixel (Win32: a window moved to a screen of another DPI). The runtime takes each window's place,
// size and shape, and each control's look, runs `switchScale`, after which the backend converts
// with the new scale, and hands all of it down again: every window keeps its pixels, shown anew.
void RedoAtNewScale(const std::function<void()>& switchScale);

// From inside a delivery to the window (one of its handlers is running, perhaps in a nested
// loop): `end` is kept, and run once the outermost delivery to the window has returned; true.
// Otherwise false, and the caller ends the window at once.
bool EndAfterDelivery(WindowHandle window, std::function<void()> end);

// Where the runtime raises one window's events: attached when the window is made, detached when
// its object goes. A window with nothing attached raises nothing.
struct WindowEvents {
    std::function<void(int button, int shift, int x, int y)>* mouseDown = nullptr;
    std::function<void()>* click = nullptr;
    std::function<void()>* dblClick = nullptr;
    std::function<void()>* moved = nullptr;
    std::function<void()> closeRequested;
    std::function<void()>* defaultKey = nullptr;
};
void AttachEvents(WindowHandle window, WindowEvents events);
void DetachEvents(WindowHandle window);

// The events of a form and of a picture box, as their objects declare them.
WindowEvents EventsOf(Form& form);
WindowEvents EventsOf(PictureBox& box);

}  // namespace platform::backend
