// The windows a test makes and the events it injects, delivered to the runtime as a backend
// delivers the system's, and the shapes the runtime gives windows.

#include "platform/backend/window.h"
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

bool& ShapesRefused() {
    static bool refused = false;
    return refused;
}

}  // namespace

void DestroyWindow(WindowHandle window) {
    WindowRecord* record = Find(window);
    if (!record) {
        return;
    }
    for (const WindowHandle child : std::vector<WindowHandle>(record->children)) {
        DestroyWindow(child);
    }
    // As every backend reports it: the region the window owns goes with it, and a window that
    // has gone raises nothing more.
    backend::WindowDestroyed(window);
    if (WindowRecord* parent = Find(record->parent)) {
        std::erase(parent->children, window);
    }
    Windows().Remove(window);
}

void Pointer(WindowHandle window, backend::PointerAction action, int button, int x, int y,
             int shift) {
    const WindowRecord* record = Find(window);
    if (record && TakesPointer(*record)) {
        backend::DeliverPointer(window, {action, button, shift, x, y});
    }
}

void RefuseWindowShapes(bool refuse) {
    ShapesRefused() = refuse;
}

void Moved(WindowHandle window) {
    if (Find(window)) {
        backend::DeliverMoved(window);
    }
}

void CloseRequest(WindowHandle window) {
    if (Find(window)) {
        backend::DeliverCloseRequest(window);
    }
}

}  // namespace platform::headless

namespace platform::backend {

bool SetWindowShape(WindowHandle window, const std::vector<Rect>* shape, bool) {
    headless::WindowRecord* record = headless::Find(window);
    if (!record || headless::ShapesRefused()) {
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
