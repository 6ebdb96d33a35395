// The windows a test makes and the events it injects, delivered to the runtime as a backend
// delivers the system's, and the shapes the runtime gives windows.

#include "platform/backend/window_shape.h"
#include "platform/headless/headless.h"
#include "platform/headless/window_records.h"

namespace platform::headless {
namespace {

// Whether the window takes pointer events now: shown, in a shown form, and not behind a modal one.
bool TakesPointer(const WindowRecord& record) {
    const WindowRecord* form = record.parent == WindowHandle{} ? &record : Find(record.parent);
    const WindowHandle modal = ModalForm();
    return record.shown && form && form->shown && (modal == WindowHandle{} || Find(modal) == form);
}

// Runs one delivery to the window; a child window ended inside it goes once it has returned.
template <typename Deliver>
void Delivering(WindowHandle window, Deliver&& deliver) {
    WindowRecord* record = Find(window);
    if (!record) {
        return;
    }
    ++record->delivering;
    deliver(*record);
    record = Find(window);  // the delivery may have taken the window away
    if (record && --record->delivering == 0 && record->endAfterDelivery) {
        DestroyWindow(window);
    }
}

}  // namespace

WindowHandle MakeWindow(int width, int height) {
    const WindowHandle window = Windows().Add({});
    WindowRecord& record = *Find(window);
    record.frame = {0, 0, width, height};
    record.shown = true;
    return window;
}

void DestroyWindow(WindowHandle window) {
    WindowRecord* record = Find(window);
    if (!record) {
        return;
    }
    for (const WindowHandle child : std::vector<WindowHandle>(record->children)) {
        DestroyWindow(child);
    }
    // As every backend does: the region the window owns goes with it, and a window that has gone
    // raises nothing more.
    backend::WindowDestroyed(window);
    backend::DetachEvents(window);
    if (WindowRecord* parent = Find(record->parent)) {
        std::erase(parent->children, window);
    }
    Windows().Remove(window);
}

void Pointer(WindowHandle window, backend::PointerAction action, int button, int x, int y,
             int shift) {
    Delivering(window, [&](const WindowRecord& record) {
        if (TakesPointer(record)) {
            backend::DeliverPointer(window, {action, button, shift, x, y, record.Shows(x, y)});
        }
    });
}

void Moved(WindowHandle window) {
    Delivering(window, [&](const WindowRecord&) { backend::DeliverMoved(window); });
}

void CloseRequest(WindowHandle window) {
    Delivering(window, [&](const WindowRecord&) { backend::DeliverCloseRequest(window); });
}

}  // namespace platform::headless

namespace platform::backend {

bool WindowExists(WindowHandle window) {
    return headless::Find(window) != nullptr;
}

bool SetWindowShape(WindowHandle window, const std::vector<Rect>* shape, bool) {
    headless::WindowRecord* record = headless::Find(window);
    if (!record) {
        return false;
    }
    record->shaped = shape != nullptr;
    record->shape = shape ? *shape : std::vector<Rect>{};
    return true;
}

bool ShapeShown(WindowHandle window, std::vector<Rect>& rects) {
    const headless::WindowRecord* record = headless::Find(window);
    if (!record || !record->shaped) {
        return false;
    }
    rects = record->shape;
    return true;
}

}  // namespace platform::backend
