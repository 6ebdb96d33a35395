// What the runtime knows of every window a backend has made, from the backend's reports that it
// was made and that it went: that it exists, and its persistent image.

#include <unordered_map>

#include "platform/backend/events.h"
#include "platform/backend/window.h"
#include "platform/backend/window_shape.h"
#include "platform/gdi_objects.h"

namespace platform::backend {
namespace {

std::unordered_map<WindowHandle, SurfaceWindow*>& Made() {
    // Never destroyed: windows going at the very end of the run still report.
    static auto* const made = new std::unordered_map<WindowHandle, SurfaceWindow*>;
    return *made;
}

}  // namespace

void WindowMade(WindowHandle window, SurfaceWindow* surface) {
    Made()[window] = surface;
}

void WindowDestroyed(WindowHandle window) {
    Made().erase(window);
    DetachEvents(window);  // a window that has gone raises nothing more
    ReleaseWindowRegion(window);
}

bool WindowExists(WindowHandle window) {
    return Made().count(window) != 0;
}

SurfaceWindow* SurfaceWindowOf(WindowHandle window) {
    const auto it = Made().find(window);
    return it == Made().end() ? nullptr : it->second;
}

}  // namespace platform::backend
