#pragma once

// The headless backend's windows, shared by its files: what the runtime made, placed, shaped and
// showed, by handle. Only platform/headless/ includes this header.

#include <string>
#include <vector>

#include "platform/backend/window.h"
#include "platform/handles.h"
#include "platform/image.h"
#include "platform/regions.h"

namespace platform::headless {

// A window's record is the object the runtime keeps for it (backend::WindowMade), found by its
// handle as every backend finds its own. Its persistent image has the window's size; there is
// nothing to show it on, so presenting does nothing.
struct WindowRecord final : backend::SurfaceWindow {
    WindowRecord() {
        surface.present = [] {};
    }

    void FitSurface() override { surface.Fit(Width(), Height(), backColor); }
    void BackColorChanged() override {}

    Rect frame{};  // a form's on the screen (no frame around the client area), a child's in it
    bool shown = false;
    bool shaped = false;
    std::vector<Rect> shape;
    WindowHandle parent{};               // a child window's form
    std::vector<WindowHandle> children;  // bottom first
    backend::WindowLook look;
    std::vector<backend::LookChanges> looksHandedDown;  // what each SetWindowLook said changed

    int Width() const { return frame.right - frame.left; }
    int Height() const { return frame.bottom - frame.top; }
};

// The record goes with its window (DestroyWindow).
inline WindowHandle AddWindow(WindowRecord* record) {
    return backend::WindowMade(record, record->parent != WindowHandle{});
}

inline WindowRecord* Find(WindowHandle window) {
    return static_cast<WindowRecord*>(backend::SurfaceWindowOf(window));
}

// A top-level window only, as the calls that place and dress one ask.
inline WindowRecord* FindForm(WindowHandle window) {
    WindowRecord* record = Find(window);
    return record && record->parent == WindowHandle{} ? record : nullptr;
}

// The form shown modally by the innermost modal loop running, or none (event_queue.cpp).
WindowHandle ModalForm();

}  // namespace platform::headless
