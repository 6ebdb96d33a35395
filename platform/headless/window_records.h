#pragma once

// The headless backend's windows, shared by its files: what the runtime made, placed, shaped and
// showed, by handle. Only platform/headless/ includes this header.

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/window.h"
#include "platform/handle_table.h"
#include "platform/handles.h"
#include "platform/image.h"
#include "platform/regions.h"

namespace platform::headless {

struct WindowRecord {
    Rect frame{};  // a form's on the screen (no frame around the client area), a child's in it
    bool shown = false;
    bool shaped = false;
    std::vector<Rect> shape;
    WindowHandle parent{};                            // a child window's form
    std::vector<WindowHandle> children;               // bottom first
    std::unique_ptr<backend::SurfaceWindow> surface;  // a form's or a picture box's
    backend::WindowLook look;
    std::string tooltip;

    int Width() const { return frame.right - frame.left; }
    int Height() const { return frame.bottom - frame.top; }
};

inline HandleTable<WindowHandle, WindowRecord>& Windows() {
    static HandleTable<WindowHandle, WindowRecord> windows{0x100};
    return windows;
}

inline WindowRecord* Find(WindowHandle window) {
    return Windows().Find(window);
}

// A top-level window only, as the calls that place and dress one ask.
inline WindowRecord* FindForm(WindowHandle window) {
    WindowRecord* record = Find(window);
    return record && record->parent == WindowHandle{} ? record : nullptr;
}

// The form shown modally by the innermost modal loop running, or none (event_queue.cpp).
WindowHandle ModalForm();

}  // namespace platform::headless
