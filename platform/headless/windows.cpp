#include <unordered_map>
#include <utility>

#include "platform/backend/window.h"
#include "platform/backend/window_shape.h"
#include "platform/handle_table.h"
#include "platform/headless/headless.h"
#include "platform/rect_list.h"

namespace platform::headless {
namespace {

struct WindowRecord {
    int width = 0;
    int height = 0;
    bool shaped = false;
    std::vector<Rect> shape;

    bool Shows(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               (!shaped || RectsContain(shape, x, y));
    }
};

HandleTable<WindowHandle, WindowRecord>& Windows() {
    static HandleTable<WindowHandle, WindowRecord> windows{0x100};
    return windows;
}

}  // namespace

WindowHandle MakeWindow(int width, int height) {
    const WindowHandle window = Windows().Add({width, height, false, {}});
    backend::WindowMade(window, nullptr);
    return window;
}

void DestroyWindow(WindowHandle window) {
    if (Windows().Find(window)) {
        // As every backend does: the region the window owns goes with it, and a window that has
        // gone raises nothing more.
        backend::WindowDestroyed(window);
        backend::DetachEvents(window);
        Windows().Remove(window);
    }
}

void Pointer(WindowHandle window, backend::PointerAction action, int button, int x, int y,
             int shift) {
    if (const WindowRecord* record = Windows().Find(window)) {
        backend::DeliverPointer(window, {action, button, shift, x, y, record->Shows(x, y)});
    }
}

void Moved(WindowHandle window) {
    if (backend::WindowExists(window)) {
        backend::DeliverMoved(window);
    }
}

void CloseRequest(WindowHandle window) {
    if (backend::WindowExists(window)) {
        backend::DeliverCloseRequest(window);
    }
}

}  // namespace platform::headless

namespace platform::backend {

bool SetWindowShape(WindowHandle window, const std::vector<Rect>* shape, bool) {
    headless::WindowRecord* record = headless::Windows().Find(window);
    if (!record) {
        return false;
    }
    record->shaped = shape != nullptr;
    record->shape = shape ? *shape : std::vector<Rect>{};
    return true;
}

bool ShapeShown(WindowHandle window, std::vector<Rect>& rects) {
    const headless::WindowRecord* record = headless::Windows().Find(window);
    if (!record || !record->shaped) {
        return false;
    }
    rects = record->shape;
    return true;
}

}  // namespace platform::backend
