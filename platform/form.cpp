// A form's appearance, place and persistent drawing, the same on every window system: twips
// here, pixels below.

#include "platform/form.h"

#include <algorithm>

#include "platform/backend/window.h"
#include "platform/screen.h"
#include "platform/window_pixels.h"

namespace platform {

void Form::SetCaption(const std::string& caption) {
    caption_ = caption;
    ApplyLook();
}

std::string Form::Caption() const {
    return caption_;
}

void Form::SetBorderStyle(BorderStyle style) {
    border_ = style;
    ApplyLook();
}

void Form::SetShowInTaskbar(bool shown) {
    showInTaskbar_ = shown;
    ApplyLook();
}

void Form::SetTopMost(bool topMost) {
    topMost_ = topMost;
    ApplyLook();
}

void Form::SetIcon(const Image& icon) {
    icon_ = icon;
    ApplyLook();
}

void Form::ApplyLook() {
    backend::ChangeWindowLook(hwnd(), [this](backend::WindowLook& look) {
        look.border = border_;
        look.showInTaskbar = showInTaskbar_;
        look.topMost = topMost_;
        look.caption = caption_;
        look.icon = icon_;
    });
}

void Form::Move(int left, int top) {
    backend::WindowPlace place;
    place.origin = {PixelsFromTwips(left, TwipsPerPixelX()),
                    PixelsFromTwips(top, TwipsPerPixelY())};
    backend::PlaceWindow(hwnd(), place);
}

void Form::Resize(int width, int height) {
    // A borderless window is all client area; a dialog's frame comes from the window system,
    // so its outer size is taken as its client size until the frame is known.
    SetClientSize(width, height);
}

void Form::SetClientSize(int width, int height) {
    backend::WindowPlace place;
    place.clientSize = {PixelsFromTwips(width, TwipsPerPixelX()),
                        PixelsFromTwips(height, TwipsPerPixelY())};
    backend::PlaceWindow(hwnd(), place);
}

void Form::CenterOnScreen() {
    backend::WindowPlace place;
    place.centre = true;
    backend::PlaceWindow(hwnd(), place);
}

bool Form::Visible() const {
    return backend::WindowShown(hwnd());
}

void Form::SetBackColor(Color colour) {
    backend::SetBackColor(hwnd(), colour);
}

void Form::Cls() {
    backend::ClearSurface(hwnd());
}

void Form::Line(int x1, int y1, int x2, int y2, Color colour, bool box) {
    backend::SurfaceWindow* window = backend::SurfaceWindowOf(hwnd());
    if (!window) {
        return;
    }
    window->FitSurface();
    backend::PixelSurface* surface = &window->surface;
    const int px1 = PixelsFromTwips(x1, TwipsPerPixelX());
    const int py1 = PixelsFromTwips(y1, TwipsPerPixelY());
    const int px2 = PixelsFromTwips(x2, TwipsPerPixelX());
    const int py2 = PixelsFromTwips(y2, TwipsPerPixelY());
    if (box) {
        // Both corners belong to the outline: (0,0)-(31,31) draws rows and columns 0 and 31.
        surface->Outline({std::min(px1, px2), std::min(py1, py2), std::max(px1, px2) + 1,
                          std::max(py1, py2) + 1},
                         colour);
    } else {
        surface->DrawLine(px1, py1, px2, py2, colour);
    }
    surface->present();
}

}  // namespace platform
