// A picture box's persistent image and what it shows, the same on every window system: twips
// here, pixels below.

#include "platform/picture_box.h"

#include <algorithm>
#include <vector>

#include "platform/backend/events.h"
#include "platform/backend/surface_present.h"
#include "platform/backend/window.h"
#include "platform/backend/window_shape.h"
#include "platform/screen.h"
#include "platform/window_pixels.h"

namespace platform {

struct PictureBox::Impl {
    WindowHandle hwnd{};  // none when the form had no window; resolves to nothing once it goes
};

PictureBox::PictureBox(Form& parent) : impl_(std::make_unique<Impl>()) {
    if (parent.hwnd() == WindowHandle{}) {
        return;  // no form window to be a child of
    }
    impl_->hwnd = backend::MakeWindow(parent.hwnd(), std::string());
    if (impl_->hwnd != WindowHandle{}) {
        backend::AttachEvents(impl_->hwnd, backend::EventsOf(*this));
    }
}

PictureBox::~PictureBox() {
    backend::DetachEvents(impl_->hwnd);
    backend::EndWindowOutsideDelivery(impl_->hwnd);
}

WindowHandle PictureBox::hwnd() const {
    return impl_->hwnd;
}

PictureBoxSnapshot PictureBox::Snapshot() const {
    PictureBoxSnapshot snapshot;
    backend::SurfaceWindow* window = backend::SurfaceWindowOf(hwnd());
    if (!window) {
        return snapshot;
    }
    window->FitSurface();
    snapshot.image = window->surface.image();
    const Image& s = snapshot.image;
    std::vector<Rect> shape;
    snapshot.shaped = backend::ShapeShown(hwnd(), shape);
    for (const Rect& r : shape) {
        // Within the window only, as the window system cuts the shape.
        const Rect cut{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, s.width),
                       std::min(r.bottom, s.height)};
        if (cut.right > cut.left && cut.bottom > cut.top) {
            snapshot.shape.push_back(cut);
        }
    }
    return snapshot;
}

DeviceContext PictureBox::hdc() const {
    const backend::SurfaceWindow* window = backend::SurfaceWindowOf(hwnd());
    return window ? window->surface.hdc() : DeviceContext{};
}

bool PictureBox::AutoRedraw() const {
    const backend::SurfaceWindow* window = backend::SurfaceWindowOf(hwnd());
    return window && window->autoRedraw;
}

void PictureBox::SetAutoRedraw(bool on) {
    if (backend::SurfaceWindow* window = backend::SurfaceWindowOf(hwnd())) {
        window->autoRedraw = on;
        window->surface.present();
    }
}

Color PictureBox::BackColor() const {
    const backend::SurfaceWindow* window = backend::SurfaceWindowOf(hwnd());
    return window ? window->backColor : 0;
}

void PictureBox::SetBackColor(Color colour) {
    backend::SetBackColor(hwnd(), colour);
}

void PictureBox::Cls() {
    backend::ClearSurface(hwnd());
}

void PictureBox::PaintPicture(const Image& picture, int x, int y) {
    backend::SurfaceWindow* window = backend::SurfaceWindowOf(hwnd());
    if (!window || !picture.WellFormed()) {
        return;
    }
    window->FitSurface();
    window->surface.Paint(picture, OffsetPixelsFromTwips(x, TwipsPerPixelX()),
                          OffsetPixelsFromTwips(y, TwipsPerPixelY()));
    window->surface.present();
}

}  // namespace platform
