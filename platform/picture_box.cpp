// A picture box's persistent image and what it shows, the same on every window system: twips
// here, pixels below.

#include "platform/picture_box.h"

#include "platform/backend/surface_present.h"
#include "platform/backend/window.h"
#include "platform/screen.h"
#include "platform/window_pixels.h"

namespace platform {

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
