#pragma once

// Backend interface: included only by the runtime in platform/ and by the backends.
//
// The window drag's rule is the runtime's (window_drag.cpp); the system lends it its own move of
// a top-level window, and whatever that move needs around it.

#include "platform/backend/events.h"
#include "platform/handles.h"

namespace platform::backend {

// The steps of one drag, in this order: Armed by its press; Start once the pointer has gone past
// the drag distance with the left button held (at most once); Ended when the drag is over,
// however it ended (after every Armed, once).
enum class DragStep { Armed, Start, Ended };

// Start: the window system's own move of the window, measured from the press at `press` while
// the pointer is at `now` (both on the screen; a backend may read both more finely from the
// messages of the press and the move being delivered), so that the press point stays under the
// pointer from the first step on. True when the system has taken the move over (its move may be
// over when this returns); false where it refuses or has none, and the runtime moves the window.
// Armed and Ended: what the system's moves need set up and put back around a drag (a setting
// switched for the drag); true.
bool SystemMove(WindowHandle window, DragStep step, ScreenPoint press, ScreenPoint now);

// ---- Provided by the runtime (window_drag.cpp), for its own pointer delivery (window_events.cpp)

// Every pointer event delivered to a window, before its handlers see it: a left press is the one
// a drag may be armed from (BeginWindowDrag); moves, releases and the pointer's loss drive and
// end the drag armed.
void TrackPointerForDrag(WindowHandle window, const PointerEvent& event);

}  // namespace platform::backend
