#pragma once

// The headless backend's controls for tests: windows as records in memory, pointer events
// injected as the window system would deliver them, an event queue that modal loops run, and a
// clock that moves only when told.

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/backend/events.h"
#include "platform/backend/window.h"
#include "platform/backend/window_move.h"
#include "platform/handles.h"
#include "platform/regions.h"
#include "platform/screen_rect.h"

namespace platform::headless {

// A shown window of `width` x `height` pixels with no object of the runtime behind it, whole
// until it is given a shape (SetWindowRgn). Forms and picture boxes make their own windows.
WindowHandle MakeWindow(int width, int height);
// The window goes, with its child windows: its handle resolves to nothing, the region it owns
// goes, its events are detached (as every backend detaches them when the system's window goes),
// and nothing is delivered to it any more.
void DestroyWindow(WindowHandle window);

// A pointer event at pixel (x, y) of the window, delivered to the runtime the way a backend does
// (the runtime judges whether the pixel is on the window's shape). As on a real screen, a window
// takes no pointer events while it or its form is hidden, nor while another form is shown modally.
// Nothing for a window that has gone.
// The point is given on the screen too, from where the window stands; a move has the left button
// held from a left press to its release.
void Pointer(WindowHandle window, backend::PointerAction action, int button, int x, int y,
             int shift = 0);
void Moved(WindowHandle window);
// What each look handed down to the window since the last call said had changed, oldest first.
std::vector<backend::LookChanges> TakeLookChanges(WindowHandle window);
// What the window system answers the runtime's drag (backend::SystemMove), and sees of it; at
// first it refuses every move and sees nothing. The least way a drag starts after (at first 4).
void AnswerSystemMoves(std::function<bool(WindowHandle, backend::DragStep,
                                          backend::ScreenPoint press, backend::ScreenPoint now)>
                           answer);
void SetDragDistance(int pixels);
// From now on the window system refuses (true) or takes (false) every shape it is given, as one
// without shaped windows would; it takes them at first.
void RefuseWindowShapes(bool refuse);
void CloseRequest(WindowHandle window);
// The screens the window system has, and which of them is the primary one; at first a single one
// of 1920 x 1080 at the desktop's origin.
void SetScreens(std::vector<ScreenRect> screens, std::size_t primary);
// The window system puts a frame of this outer size around the form's window where it stands,
// and says so (as a window manager frames a window once it is shown).
void Reframe(WindowHandle form, int width, int height);

// The window system's queue: what a modal loop handles while it runs, in the order posted (a
// nested loop handles what comes while it runs). A loop that empties the queue before it is
// ended would wait for ever on a real system; here it returns, and is counted.
void PostEvent(std::function<void()> event);
// Handles every event posted, as the program's own event loop does, and those posted meanwhile.
void HandlePostedEvents();
// Modal loops since the start that found the queue empty before they were ended.
int StalledModalLoops();

// The timers' clock, in milliseconds from the start. Advancing it runs every tick due meanwhile,
// earliest first (the lower timer of a tie first); a tick may advance it further itself, as a
// nested event loop would, and ticks arriving there run inside that tick.
int Now();
void AdvanceClock(int milliseconds);
// How many timers are running now.
int RunningTimers();

}  // namespace platform::headless
