// What the runtime asks of the windows it makes for forms and picture boxes, kept in their
// records: their place, look and visibility, and the persistent image of each.

#include "platform/backend/window.h"
#include "platform/headless/headless.h"
#include "platform/headless/window_records.h"

namespace platform::headless {
namespace {

// A picture box's child window, or nullptr.
WindowRecord* FindChild(WindowHandle window) {
    WindowRecord* record = Find(window);
    return record && record->parent != WindowHandle{} ? record : nullptr;
}

}  // namespace

WindowHandle MakeWindow(int width, int height) {
    auto* record = new WindowRecord;
    record->frame = {0, 0, width, height};
    record->shown = true;
    const WindowHandle window = AddWindow(record);
    record->FitSurface();  // an image of the window's size: the runtime judges points by it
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
    auto* record = new headless::WindowRecord;
    record->parent = parent;
    record->shown = form != nullptr;
    if (!form) {
        record->look.caption = caption;
    }
    const WindowHandle window = headless::AddWindow(record);
    if (form) {
        form->children.push_back(window);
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

// Size, then place, as every backend applies them.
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
    frame = {x, y, x + record->Width(), y + record->Height()};
    record->FitSurface();
    headless::WindowRecord* form = FindChild(window) ? Find(record->parent) : nullptr;
    if (place.toTop && form) {
        std::erase(form->children, window);
        form->children.push_back(window);
    }
}

void SetWindowLook(WindowHandle window, const WindowLook& look, const LookChanges& changed) {
    if (headless::WindowRecord* record = Find(window)) {
        record->look = look;
        record->looksHandedDown.push_back(changed);
    }
}

void SetWindowShown(WindowHandle window, bool shown) {
    if (headless::WindowRecord* record = Find(window)) {
        record->shown = shown;
    }
}

}  // namespace platform::backend
