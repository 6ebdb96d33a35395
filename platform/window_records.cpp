// What the runtime knows of every window a backend has made, from the backend's reports that it
// was made and that it went: that it exists, its persistent image, whether it is shown (the
// runtime alone shows and hides its windows) and the look it shows.

#include <optional>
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
    std::optional<WindowLook> look;  // none until the first look has been handed down
};

LookChanges Differences(const std::optional<WindowLook>& was, const WindowLook& now) {
    if (!was) {
        return {true, true, true, true};
    }
    return {was->border != now.border || was->showInTaskbar != now.showInTaskbar ||
                was->topMost != now.topMost,
            was->caption != now.caption, was->icon != now.icon, was->tooltip != now.tooltip};
}

std::unordered_map<WindowHandle, MadeWindow>& Made() {
    // Never destroyed: windows going at the very end of the run still report.
    static auto* const made = new std::unordered_map<WindowHandle, MadeWindow>;
    return *made;
}

}  // namespace

void WindowMade(WindowHandle window, SurfaceWindow* surface, bool shown) {
    Made()[window] = {surface, shown, std::nullopt};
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

void ChangeWindowLook(WindowHandle window, const std::function<void(WindowLook&)>& change) {
    const auto it = Made().find(window);
    if (it == Made().end()) {
        return;
    }
    WindowLook look = it->second.look.value_or(WindowLook{});
    change(look);
    const LookChanges changed = Differences(it->second.look, look);
    it->second.look = look;
    if (changed.frame || changed.caption || changed.icon || changed.tooltip) {
        SetWindowLook(window, look, changed);
    }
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
