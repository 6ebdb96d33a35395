#pragma once

// Backend interface: included only by the runtime in platform/ and by the backends.
//
// What the runtime asks of the system's windows it has made (a form's top-level window, a
// picture box's child window), by handle and in pixels: twips and their rounding and clamps
// stay in the runtime. A handle whose window has gone is ignored, and its queries give zeros
// (whether it exists: window_shape.h).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/surface_present.h"
#include "platform/form.h"
#include "platform/handles.h"
#include "platform/image.h"
#include "platform/regions.h"

namespace platform::backend {

// A window with no size. With no `parent`: a form's top-level window, hidden, at the screen's
// top-left corner, its caption `caption`. In the window `parent`: a picture box's child window at
// (0, 0), above its siblings and shown. No handle when the system made none. The backend reports
// each window it makes (WindowMade) and each that goes (WindowDestroyed), whatever ends it.
WindowHandle MakeWindow(WindowHandle parent, const std::string& caption);
// The window goes, its child windows with it, and what the backend kept for them. Never asked
// while the window's events are being delivered (see EndWindowOutsideDelivery).
void EndWindow(WindowHandle window);

// Shows the window modally: the program's other windows take no input meanwhile, and the window
// is kept above `owner`'s (none: no owner). `show` shows it and says whether it is still loaded
// then; if so, the window system's events run here until EndModal ends the loop.
void RunModal(WindowHandle window, WindowHandle owner, const std::function<bool()>& show);
// Ends the loop showing the window modally, if any: the other windows take input again.
void EndModal(WindowHandle window);

// A top-level window: its outer rectangle on the screen, frame included; a child window: its
// rectangle in its parent's client area.
Rect WindowFrame(WindowHandle window);
// Where the runtime wants a window. What it does not give stays as it is; what it gives is
// applied in this order: the size, then the place; a child window's rise to the top of its
// siblings with them.
struct WindowPlace {
    struct Origin {
        int x = 0;
        int y = 0;
    };
    struct Size {
        int width = 0;
        int height = 0;
    };
    // The outer top-left corner: on the screen for a top-level window, in the parent's client
    // area for a child window (which has no frame).
    std::optional<Origin> origin;
    // The client area's width and height: a top-level window's frame goes around it.
    std::optional<Size> clientSize;
    // A child window: to the top of its siblings.
    bool toTop = false;
};
void PlaceWindow(WindowHandle window, const WindowPlace& place);

// How a window looks to the window system and to the player. A form's top-level window shows
// all of it; a picture box's child window only its tooltip.
struct WindowLook {
    BorderStyle border = BorderStyle::None;
    bool showInTaskbar = true;
    bool topMost = false;
    std::string caption;
    Image icon;           // none while not well formed
    std::string tooltip;  // shown when the pointer rests on the window; empty for none
};
// The parts of a look that differ from the one the window showed before.
struct LookChanges {
    bool frame = false;  // the border, the taskbar button or the stacking
    bool caption = false;
    bool icon = false;
    bool tooltip = false;

    bool operator==(const LookChanges&) const = default;
};
// Shows the look; only the parts `changed` names are new. Asked only through ChangeWindowLook,
// which keeps the look shown and works out what changed.
void SetWindowLook(WindowHandle window, const WindowLook& look, const LookChanges& changed);

// Shows or hides the window. The runtime asks only through ShowOrHideWindow, which keeps the
// answer WindowShown gives: nothing else shows or hides the windows it has made.
void SetWindowShown(WindowHandle window, bool shown);

// A form's or a picture box's window as its backend keeps it: the persistent image, which the
// runtime draws on and then calls `present`, and the colour the window shows where nothing is
// drawn and its image is cleared to.
class SurfaceWindow {
  public:
    SurfaceWindow() = default;
    virtual ~SurfaceWindow() = default;
    SurfaceWindow(const SurfaceWindow&) = delete;
    SurfaceWindow& operator=(const SurfaceWindow&) = delete;

    // The image takes the window's size now; what it gains is filled with the back colour.
    virtual void FitSurface() = 0;
    // The back colour has changed: the window shows it.
    virtual void BackColorChanged() = 0;

    // Given by the runtime when the backend reports the window made (WindowMade); it stays with
    // the object, also once the window is reported gone.
    WindowHandle hwnd{};
    PixelSurface surface;
    Color backColor = Rgb(255, 255, 255);
    // Whether the window shows its image (on) or only its back colour (off): a picture box's as
    // its AutoRedraw says, a form's always on.
    bool autoRedraw = false;
};
// ---- Provided by the runtime, for forms and picture boxes alike (surface_window.cpp,
// window_records.cpp)

// Called by the backend as soon as it has made a window, with the object it keeps for it and
// whether it is a child window (made shown) or a form's (made hidden, see MakeWindow): the
// window's handle, also stored in `window->hwnd`. Handles are never small numbers and never reused.
WindowHandle WindowMade(SurfaceWindow* window, bool child);
// Called by the backend when a window is being destroyed, before its object goes: the handle
// stops resolving at once, and the runtime forgets the window's region and its events. Reported
// once more (by the object going later, see the Qt backend's EndWindow), nothing happens.
void WindowDestroyed(WindowHandle window);
// The backend's object for the window, or nullptr for a handle that was never given or whose
// window has gone: the one way back from a handle to the system's window.
SurfaceWindow* SurfaceWindowOf(WindowHandle window);
// Changes the window's look as `change` says and hands down what differs (SetWindowLook). A
// window's first look is handed down whole: what the window system made it with is its own.
void ChangeWindowLook(WindowHandle window, const std::function<void(WindowLook&)>& change);
// Shows or hides the window (SetWindowShown) and keeps the answer.
void ShowOrHideWindow(WindowHandle window, bool shown);
// Whether the window is shown: as made, then as last shown or hidden; false once it has gone.
// A window the window system minimises still counts as shown, and so does one it hides for a
// while with its minimised owner (Win32 does: "WM_SHOWWINDOW message", SW_PARENTCLOSING).
bool WindowShown(WindowHandle window);

// The windows made and not yet gone, each with whether it is a child window.
struct KnownWindow {
    WindowHandle window;
    bool child = false;
};
std::vector<KnownWindow> KnownWindows();

// Ends the window: at once, or, asked from inside one of the window's own deliveries (a handler
// that destroys its own box), hidden at once and ended once that delivery has returned.
void EndWindowOutsideDelivery(WindowHandle window);

void SetBackColor(WindowHandle window, Color colour);
// Clears the window's image to its back colour.
void ClearSurface(WindowHandle window);

}  // namespace platform::backend
