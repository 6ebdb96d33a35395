// The mouse rules of forms and picture boxes, the same on every window system: backends deliver
// presses and releases in pixels, and the events they raise are decided here.

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/backend/events.h"
#include "platform/backend/window.h"
#include "platform/backend/window_move.h"
#include "platform/form.h"
#include "platform/gdi_objects.h"
#include "platform/rect_list.h"
#include "platform/screen.h"

namespace platform::backend {
namespace {

struct Attached {
    WindowEvents events;
    std::uint64_t serial = 0;  // tells a window attached anew from the one a handler began on
    bool clickTaken = false;   // the left press being released raised DblClick instead
};

// A window whose events are being delivered now: how deep (a handler may run a nested event
// loop that delivers to the window again), and the end asked for meanwhile.
struct Delivering {
    int depth = 0;
    std::function<void()> end;
};

struct Table {
    std::unordered_map<WindowHandle, Attached> windows;
    std::unordered_map<WindowHandle, Delivering> delivering;
    // The windows a left press went to whose release has not come yet. Not part of Attached:
    // a window attached anew from the press's handler still takes the press's release.
    std::unordered_set<WindowHandle> leftPressed;
    std::uint64_t nextSerial = 1;
};

Table& TheTable() {
    static auto* const table = new Table;  // never destroyed: windows going at exit still ask
    return *table;
}

Attached* Find(WindowHandle window) {
    auto& windows = TheTable().windows;
    const auto it = windows.find(window);
    return it == windows.end() ? nullptr : &it->second;
}

// The window's entry while it still has the events a handler began on, or nullptr.
Attached* StillAttached(WindowHandle window, std::uint64_t serial) {
    Attached* attached = Find(window);
    return attached && attached->serial == serial ? attached : nullptr;
}

// Runs a plain handler: a copy, since the handler may replace itself or destroy its object.
void Run(const std::function<void()>* handler) {
    if (handler && *handler) {
        const std::function<void()> run = *handler;
        run();
    }
}

void RunMouseDown(const Attached& attached, const PointerEvent& event) {
    const auto* handler = attached.events.mouseDown;
    if (handler && *handler) {
        const auto run = *handler;
        run(event.button, event.shift, event.x * TwipsPerPixelX(), event.y * TwipsPerPixelY());
    }
}

// Whether the window shows its pixel (x, y): inside its client area, which its persistent image
// is fitted to, and inside the shape the runtime gave it, if any. A shape the window system
// refused leaves the one before in place, and so does it here.
bool OnShape(WindowHandle window, int x, int y) {
    const SurfaceWindow* shown = SurfaceWindowOf(window);
    if (!shown) {
        return false;
    }
    const Image& image = shown->surface.image();
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        return false;
    }
    const std::vector<Rect>* shape = OwnedWindowShape(window);
    return !shape || RectsContain(*shape, x, y);
}

// Marks one delivery to a window, from its start to its return: the window's end, asked for by
// a handler meanwhile, comes once the outermost delivery has returned, so that no backend ends a
// window while the system is still handing it an event.
class DeliveryScope {
  public:
    explicit DeliveryScope(WindowHandle window) : window_(window) {
        ++TheTable().delivering[window].depth;
    }
    ~DeliveryScope() {
        auto& delivering = TheTable().delivering;
        const auto it = delivering.find(window_);
        if (--it->second.depth > 0) {
            return;
        }
        const std::function<void()> end = std::move(it->second.end);
        delivering.erase(it);
        if (end) {
            end();
        }
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

  private:
    WindowHandle window_;
};

}  // namespace

bool EndAfterDelivery(WindowHandle window, std::function<void()> end) {
    auto& delivering = TheTable().delivering;
    const auto it = delivering.find(window);
    if (it == delivering.end()) {
        return false;
    }
    it->second.end = std::move(end);
    return true;
}

void AttachEvents(WindowHandle window, WindowEvents events) {
    Table& table = TheTable();
    table.windows[window] = Attached{std::move(events), table.nextSerial++, false};
}

void DetachEvents(WindowHandle window) {
    TheTable().windows.erase(window);
}

// A press reports MouseDown; the second left press of a double click then DblClick. A left
// release inside the shape is a Click when the press went to the same window, except the release
// of a double click's second press: a view that counts clicks counts one for a double click. (A
// window system may hand a release to the window beneath, where the pressed one went meanwhile.)
// Moves and the pointer's loss raise nothing: they only drive the window drag, which sees every
// event first (it may run the system's move loop, which delivers to the window meanwhile).
void DeliverPointer(WindowHandle window, const PointerEvent& event) {
    const DeliveryScope delivery(window);
    TrackPointerForDrag(window, event);
    Attached* attached = Find(window);
    if (!attached) {
        return;
    }
    const std::uint64_t serial = attached->serial;
    const bool left = event.button == vbLeftButton;
    switch (event.action) {
        case PointerAction::Press:
        case PointerAction::DoublePress: {
            const bool doubled = event.action == PointerAction::DoublePress;
            if (left) {
                attached->clickTaken = doubled;
                TheTable().leftPressed.insert(window);
            }
            RunMouseDown(*attached, event);
            if (left && doubled) {
                if (Attached* still = StillAttached(window, serial)) {
                    Run(still->events.dblClick);
                }
            }
            return;
        }
        case PointerAction::Release: {
            if (!left) {
                return;
            }
            const bool pressedHere = TheTable().leftPressed.erase(window) != 0;
            if (std::exchange(attached->clickTaken, false) || !pressedHere ||
                !OnShape(window, event.x, event.y)) {
                return;
            }
            Run(attached->events.click);
            return;
        }
        case PointerAction::Move:
        case PointerAction::Lost:
            return;
    }
}

void DeliverMoved(WindowHandle window) {
    if (const Attached* attached = Find(window)) {
        const DeliveryScope delivery(window);
        Run(attached->events.moved);
    }
}

void DeliverCloseRequest(WindowHandle window) {
    if (const Attached* attached = Find(window)) {
        const DeliveryScope delivery(window);
        Run(&attached->events.closeRequested);
    }
}

bool DeliverDefaultKey(WindowHandle window) {
    const Attached* attached = Find(window);
    if (!attached || !attached->events.defaultKey || !*attached->events.defaultKey) {
        return false;
    }
    const DeliveryScope delivery(window);
    Run(attached->events.defaultKey);
    return true;
}

}  // namespace platform::backend
