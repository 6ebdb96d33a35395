#pragma once

// Backend interface: included only by the runtime in platform/ and by the backends.
//
// What regions need of a window system: the runtime keeps every region, brush and device context
// itself (regions.cpp) and asks the backend only to shape its windows. Coordinates are the
// window's own logical pixels; the backend turns them into its system's.

#include <vector>

#include "platform/handles.h"
#include "platform/regions.h"

namespace platform::backend {

// ---- Provided by each backend

// Gives the window the shape: it shows, and takes the mouse, only on these pixels. No list
// (nullptr) takes the shape away, so that the whole rectangle shows; an empty list shows
// nothing. False when the window does not exist or the system refused the shape: the window's
// shape is then as before. `redraw`: the window is repainted at once.
bool SetWindowShape(WindowHandle window, const std::vector<Rect>* shape, bool redraw);
// The shape the window system shows the window in now, in the window's pixels; false, and
// `rects` untouched, when it has none (the whole rectangle shows) or the window has gone.
bool ShapeShown(WindowHandle window, std::vector<Rect>& rects);

// ---- Provided by the runtime (window_records.cpp)

// Whether the handle names a window that still exists: one a backend has made (WindowMade) and
// not yet reported gone (WindowDestroyed).
bool WindowExists(WindowHandle window);

}  // namespace platform::backend
