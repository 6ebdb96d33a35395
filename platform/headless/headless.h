#pragma once

// The headless backend's controls for tests: windows as records in memory, pointer events
// injected as the window system would deliver them, and a clock that moves only when told.

#include <vector>

#include "platform/backend/events.h"
#include "platform/handles.h"
#include "platform/regions.h"

namespace platform::headless {

// A window of `width` x `height` pixels, whole until it is given a shape (SetWindowRgn).
WindowHandle MakeWindow(int width, int height);
// The window goes: its handle resolves to nothing, its events are detached (as every backend
// detaches them when the system's window goes), and nothing is delivered to it any more.
void DestroyWindow(WindowHandle window);

// A pointer event at pixel (x, y) of the window, delivered to the runtime the way a backend does:
// on the shape when the pixel shows. Nothing for a window that has gone.
void Pointer(WindowHandle window, backend::PointerAction action, int button, int x, int y,
             int shift = 0);
void Moved(WindowHandle window);
void CloseRequest(WindowHandle window);

// The timers' clock, in milliseconds from the start. Advancing it runs every tick due meanwhile,
// earliest first (the lower timer of a tie first); a tick may advance it further itself, as a
// nested event loop would, and ticks arriving there run inside that tick.
int Now();
void AdvanceClock(int milliseconds);
// How many timers are running now.
int RunningTimers();

}  // namespace platform::headless
