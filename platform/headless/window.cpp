// What the runtime asks of the windows it makes for forms and picture boxes, kept in their
// records: their place, look and visibility, and the persistent image of each.

#include "platform/backend/window.h"
#include "platform/headless/headless.h"
#include "platform/headless/window_records.h"

namespace platform::headless {
namespace {

// The screen forms are centred on.
constexpr Rect kScreen{0, 0, 1920, 1080};

// The persistent image has the window's size; nothing to show it on, so presenting does nothing.
class SurfaceRecord final : public backend::SurfaceWindow {
  public:
    explicit SurfaceRecord(WindowHandle window) : window_(window) {
        surface.present = [] {};
    }
    void FitSurface() override {
        if (const WindowRecord* record = Find(window_)) {
            surface.Fit(record->Width(), record->Height(), backColor);
        }
    }
    void BackColorChanged() override {}

  private:
    WindowHandle window_;
};

WindowHandle MakeSurfaceWindow(WindowHandle parent, bool shown) {
    const WindowHandle window = Windows().Add({});
    WindowRecord& record = *Find(window);
    record.parent = parent;
    record.shown = shown;
    record.surface = std::make_unique<SurfaceRecord>(window);
    backend::WindowMade(window, record.surface.get(), shown);
    return window;
}

// A picture box's child window, or nullptr.
WindowRecord* FindChild(WindowHandle window) {
    WindowRecord* record = Find(window);
    return record && record->parent != WindowHandle{} ? record : nullptr;
}

}  // namespace

WindowHandle MakeWindow(int width, int height) {
    const WindowHandle window = MakeSurfaceWindow({}, true);
    WindowRecord& record = *Find(window);
    record.frame = {0, 0, width, height};
    record.surface->FitSurface();
    return window;
}

}  // namespace platform::headless

namespace platform::backend {

using headless::Find;
using headless::FindChild;
using headless::FindForm;

WindowHandle MakeWindow(WindowHandle parent, const std::string& caption) {
    headless::WindowRecord* form = FindForm(parent);
    if (parent != WindowHandle{} && !form) {
        return {};
    }
    const WindowHandle window = headless::MakeSurfaceWindow(parent, form != nullptr);
    if (form) {
        form->children.push_back(window);
    } else {
        Find(window)->look.caption = caption;
    }
    return window;
}

void EndWindow(WindowHandle window) {
    headless::DestroyWindow(window);
}

Rect WindowFrame(WindowHandle window) {
    const headless::WindowRecord* record = Find(window);
    return record ? record->frame : Rect{};
}

// Size, then place, then centring, as every backend applies them.
void PlaceWindow(WindowHandle window, const WindowPlace& place) {
    headless::WindowRecord* record = Find(window);
    if (!record) {
        return;
    }
    Rect& frame = record->frame;
    if (place.clientSize) {
        frame.right = frame.left + place.clientSize->width;
        frame.bottom = frame.top + place.clientSize->height;
    }
    int x = place.origin ? place.origin->x : frame.left;
    int y = place.origin ? place.origin->y : frame.top;
    if (place.centre && FindForm(window)) {
        const Rect& s = headless::kScreen;
        x = s.left + (s.right - s.left - record->Width()) / 2;
        y = s.top + (s.bottom - s.top - record->Height()) / 2;
    }
    frame = {x, y, x + record->Width(), y + record->Height()};
    if (record->surface) {
        record->surface->FitSurface();
    }
    headless::WindowRecord* form = FindChild(window) ? Find(record->parent) : nullptr;
    if (place.toTop && form) {
        std::erase(form->children, window);
        form->children.push_back(window);
    }
}

void SetWindowLook(WindowHandle window, const WindowLook& look) {
    if (headless::WindowRecord* record = FindForm(window)) {
        record->look = look;
    }
}

void SetWindowShown(WindowHandle window, bool shown) {
    if (headless::WindowRecord* record = Find(window)) {
        record->shown = shown;
    }
}

void SetWindowTooltip(WindowHandle window, const std::string& text) {
    if (headless::WindowRecord* record = Find(window)) {
        record->tooltip = text;
    }
}

}  // namespace platform::backend
