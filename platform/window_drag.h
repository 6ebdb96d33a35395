#pragma once

#include "platform/handles.h"

namespace platform {

// Lets the user move a top-level window by the left-button press now in progress on it (none in
// progress: nothing). Call it from the window's MouseDown handler; it returns at once. Once the
// pointer has moved past the system's drag distance with the button still held, the window system's
// own move takes over (the whole window follows the pointer, as the window manager draws moves);
// where the window system refuses to move the window, it follows the pointer by itself until the
// button is released. A press released without such movement leaves the window where it was and
// never enters a move loop, so clicks and double clicks keep their meaning. A system setting
// changed for the move (Windows' full-window drag) is put back when it ends, or when the program
// does, and never written to the user's profile. Other events, timers among them, go on being
// handled during the move.
void BeginWindowDrag(WindowHandle window);

// Whether the left (the primary) mouse button is held down now. Also true while the window
// manager runs a move and the program sees none of the pointer's events.
bool LeftButtonHeld();

}  // namespace platform
