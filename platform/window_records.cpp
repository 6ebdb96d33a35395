// What the runtime knows of every window a backend has made, from the backend's reports that it
// was made and that it went: its handle, the backend's object for it (with the persistent image),
// whether it is shown (the runtime alone shows and hides its windows) and the look it shows.

#include <optional>
#include <vector>

#include "platform/backend/events.h"
#include "platform/backend/window.h"
#include "platform/backend/window_shape.h"
#include "platform/gdi_objects.h"
#include "platform/handle_table.h"

namespace platform::backend {
namespace {

struct MadeWindow {
    SurfaceWindow* window = nullptr;
    bool shown = false;
    bool child = false;              // a picture box's, placed in its form's client area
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

HandleTable<WindowHandle, MadeWindow>& Made() {
    // Never destroyed: windows going at the very end of the run still report. Never small
    // numbers, so that 0 and 1 stay distinct from every window.
    static auto* const made = new HandleTable<WindowHandle, MadeWindow>{0x100};
    return *made;
}

}  // namespace

WindowHandle WindowMade(SurfaceWindow* window, bool child) {
    window->hwnd = Made().Add({window, child, child, std::nullopt});
    return window->hwnd;
}

void WindowDestroyed(WindowHandle window) {
    if (!Made().Remove(window)) {
        return;
    }
    DetachEvents(window);  // a window that has gone raises nothing more
    ReleaseWindowRegion(window);
}

bool WindowExists(WindowHandle window) {
    return Made().Find(window) != nullptr;
}

SurfaceWindow* SurfaceWindowOf(WindowHandle window) {
    const MadeWindow* made = Made().Find(window);
    return made ? made->window : nullptr;
}

void ChangeWindowLook(WindowHandle window, const std::function<void(WindowLook&)>& change) {
    MadeWindow* made = Made().Find(window);
    if (!made) {
        return;
    }
    WindowLook look = made->look.value_or(WindowLook{});
    change(look);
    const LookChanges changed = Differences(made->look, look);
    made->look = look;
    if (changed.frame || changed.caption || changed.icon || changed.tooltip) {
        SetWindowLook(window, look, changed);
    }
}

void ShowOrHideWindow(WindowHandle window, bool shown) {
    if (MadeWindow* made = Made().Find(window)) {
        made->shown = shown;
        SetWindowShown(window, shown);
    }
}

bool WindowShown(WindowHandle window) {
    const MadeWindow* made = Made().Find(window);
    return made && made->shown;
}

std::vector<KnownWindow> KnownWindows() {
    std::vector<KnownWindow> known;
    Made().ForEach([&known](WindowHandle window, const MadeWindow& made) {
        known.push_back({window, made.child});
    });
    return known;
}

}  // namespace platform::backend
