// The program's windows shown at another scale of device pixels: the runtime knows each window's
// place and size in pixels and each shape and control look, so it hands them down again once the
// backend converts with the new scale, and the backends need no rescaling of their own.

#include <vector>

#include "platform/backend/controls.h"
#include "platform/backend/events.h"
#include "platform/backend/window.h"
#include "platform/backend/window_shape.h"
#include "platform/gdi_objects.h"

namespace platform::backend {

void RedoAtNewScale(const std::function<void()>& switchScale) {
    // Taken before the switch: the backend reads them off the system's windows with the old scale.
    // A top-level window keeps its place, which the backend converts with a scale of its own.
    struct Held {
        WindowHandle window;
        WindowPlace place;
    };
    std::vector<Held> held;
    for (const KnownWindow& known : KnownWindows()) {
        WindowPlace place;
        const Image& image = SurfaceWindowOf(known.window)->surface.image();
        place.clientSize = {image.width, image.height};
        if (known.child) {
            const Rect frame = WindowFrame(known.window);
            place.origin = {frame.left, frame.top};
        }
        held.push_back({known.window, place});
    }
    switchScale();
    for (const Held& h : held) {
        PlaceWindow(h.window, h.place);
        if (const std::vector<Rect>* shape = OwnedWindowShape(h.window)) {
            SetWindowShape(h.window, shape, true);
        }
        if (SurfaceWindow* window = SurfaceWindowOf(h.window); window && window->surface.present) {
            window->surface.present();
        }
    }
    ShowControlsAgain();
}

}  // namespace platform::backend
