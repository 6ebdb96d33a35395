#include <unordered_map>
#include <utility>

#include "platform/handle_table.h"
#include "platform/headless/headless.h"
#include "platform/region_record.h"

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
    return Windows().Add({width, height, false, {}});
}

void SetShape(WindowHandle window, std::vector<Rect> shape) {
    if (WindowRecord* record = Windows().Find(window)) {
        record->shaped = true;
        record->shape = std::move(shape);
    }
}

void DestroyWindow(WindowHandle window) {
    if (Windows().Remove(window)) {
        backend::DetachEvents(window);  // as every backend does: a window gone raises nothing
    }
}

bool WindowExists(WindowHandle window) {
    return Windows().Find(window) != nullptr;
}

void Pointer(WindowHandle window, backend::PointerAction action, int button, int x, int y,
             int shift) {
    if (const WindowRecord* record = Windows().Find(window)) {
        backend::DeliverPointer(window, {action, button, shift, x, y, record->Shows(x, y)});
    }
}

void Moved(WindowHandle window) {
    if (WindowExists(window)) {
        backend::DeliverMoved(window);
    }
}

void CloseRequest(WindowHandle window) {
    if (WindowExists(window)) {
        backend::DeliverCloseRequest(window);
    }
}

}  // namespace platform::headless
