// What the runtime knows of every window a backend has made, from the backend's reports that it
// was made and that it went: that it exists, its persistent image, and whether it is shown (the
// runtime alone shows and hides its windows).

#include <unordered_map>

#include "platform/backend/events.h"
#include "platform/backend/window.h"
#include "platform/backend/window_shape.h"
#include "platform/gdi_objects.h"

namespace platform::backend {
namespace {

struct MadeWindow {
    SurfaceWindow* surface = nullptr;
    bool shown = false;
};

std::unordered_map<WindowHandle, MadeWindow>& Made() {
    // Never destroyed: windows going at the very end of the run still report.
    static auto* const made = new std::unordered_map<WindowHandle, MadeWindow>;
    return *made;
}

}  // namespace

void WindowMade(WindowHandle window, SurfaceWindow* surface, bool shown) {
    Made()[window] = {surface, shown};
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
    return it == Made().end() ? nullptr : it->second.surface;
}

void ShowOrHideWindow(WindowHandle window, bool shown) {
    const auto it = Made().find(window);
    if (it == Made().end()) {
        return;
    }
    it->second.shown = shown;
    SetWindowShown(window, shown);
}

bool WindowShown(WindowHandle window) {
    const auto it = Made().find(window);
    return it != Made().end() && it->second.shown;
}

}  // namespace platform::backend
