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
    return window;
}

// A picture box's child window, or nullptr.
WindowRecord* FindChild(WindowHandle window) {
    WindowRecord* record = Find(window);
    return record && record->parent != WindowHandle{} ? record : nullptr;
}

}  // namespace
}  // namespace platform::headless

namespace platform::backend {

using headless::Find;
using headless::FindChild;
using headless::FindForm;

WindowHandle MakeFormWindow(Form& form) {
    const WindowHandle window = headless::MakeSurfaceWindow(WindowHandle{}, false);
    Find(window)->caption = form.Name();
    return window;
}

void EndFormWindow(WindowHandle window) {
    if (FindForm(window)) {
        headless::DestroyWindow(window);
    }
}

WindowHandle MakeChildWindow(WindowHandle parent) {
    if (!FindForm(parent)) {
        return {};
    }
    const WindowHandle window = headless::MakeSurfaceWindow(parent, true);
    FindForm(parent)->children.push_back(window);
    return window;
}

void EndChildWindow(WindowHandle window) {
    headless::WindowRecord* record = FindChild(window);
    if (record && record->delivering > 0) {
        record->shown = false;
        record->endAfterDelivery = true;
    } else if (record) {
        headless::DestroyWindow(window);
    }
}

Rect WindowFrame(WindowHandle window) {
    const headless::WindowRecord* record = Find(window);
    return record ? record->frame : Rect{};
}

void PlaceWindow(WindowHandle window, int x, int y) {
    if (headless::WindowRecord* record = FindForm(window)) {
        record->frame = {x, y, x + record->Width(), y + record->Height()};
    }
}

void SetClientPixels(WindowHandle window, int width, int height) {
    headless::WindowRecord* record = FindForm(window);
    if (record && record->surface) {
        record->frame.right = record->frame.left + width;
        record->frame.bottom = record->frame.top + height;
        record->surface->FitSurface();
    }
}

void CenterWindowOnScreen(WindowHandle window) {
    if (const headless::WindowRecord* record = FindForm(window)) {
        const Rect& s = headless::kScreen;
        PlaceWindow(window, s.left + (s.right - s.left - record->Width()) / 2,
                    s.top + (s.bottom - s.top - record->Height()) / 2);
    }
}

void PlaceChildWindow(WindowHandle window, const Rect& place) {
    if (headless::WindowRecord* record = FindChild(window)) {
        record->frame = place;
        record->surface->FitSurface();
    }
}

void SetWindowLook(WindowHandle window, const WindowLook& look) {
    if (headless::WindowRecord* record = FindForm(window)) {
        record->look = look;
    }
}

void SetWindowCaption(WindowHandle window, const std::string& caption) {
    if (headless::WindowRecord* record = Find(window)) {
        record->caption = caption;
    }
}

void SetWindowIcon(WindowHandle window, const Image& icon) {
    if (headless::WindowRecord* record = Find(window)) {
        record->icon = icon;
    }
}

void SetWindowShown(WindowHandle window, bool shown) {
    if (headless::WindowRecord* record = Find(window)) {
        record->shown = shown;
    }
}

bool WindowShown(WindowHandle window) {
    const headless::WindowRecord* record = Find(window);
    return record && record->shown;
}

void RaiseWindow(WindowHandle window) {
    const headless::WindowRecord* record = FindChild(window);
    if (headless::WindowRecord* parent = record ? Find(record->parent) : nullptr) {
        std::erase(parent->children, window);
        parent->children.push_back(window);
    }
}

void SetWindowTooltip(WindowHandle window, const std::string& text) {
    if (headless::WindowRecord* record = Find(window)) {
        record->tooltip = text;
    }
}

SurfaceWindow* SurfaceWindowOf(WindowHandle window) {
    headless::WindowRecord* record = Find(window);
    return record ? record->surface.get() : nullptr;
}

}  // namespace platform::backend
