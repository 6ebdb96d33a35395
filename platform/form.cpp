// A form's appearance, place and persistent drawing, the same on every window system: twips
// here, pixels below.

#include "platform/form.h"

#include <algorithm>
#include <cstdint>

#include "platform/backend/events.h"
#include "platform/backend/system.h"
#include "platform/backend/window.h"
#include "platform/screen.h"
#include "platform/window_pixels.h"

namespace platform {
namespace {

std::int64_t Overlap(int start1, int end1, int start2, int end2) {
    return std::max(0, std::min(end1, end2) - std::max(start1, start2));
}

// The screen most of the main window lies on (the first form loaded, which lasts to the end),
// else the primary one: the rule Windows finds a window's screen by ("MonitorFromWindow function
// (winuser.h)", MONITOR_DEFAULTTOPRIMARY), on every system.
ScreenRect ScreenLookedAt() {
    const backend::ScreenFacts facts = backend::DescribeScreens();
    if (facts.screens.empty()) {
        return {0, 0, facts.width, facts.height};
    }
    const std::vector<Form*> loaded = LoadedForms();
    const Rect main = loaded.empty() ? Rect{} : backend::WindowFrame(loaded.front()->hwnd());
    std::size_t best = facts.primary < facts.screens.size() ? facts.primary : 0;
    std::int64_t bestArea = 0;
    for (std::size_t i = 0; i < facts.screens.size(); ++i) {
        const ScreenRect& s = facts.screens[i];
        const std::int64_t area = Overlap(main.left, main.right, s.left, s.left + s.width) *
                                  Overlap(main.top, main.bottom, s.top, s.top + s.height);
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return facts.screens[best];
}

std::pair<int, int> OuterSize(WindowHandle window) {
    const Rect frame = backend::WindowFrame(window);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace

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
    centredSize_.reset();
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
    const ScreenRect screen = ScreenLookedAt();
    // Arriving on a screen of another scale may give the window another frame and so another
    // size (Win32: the frame for that screen's DPI): it is then centred once more with that size.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto [width, height] = OuterSize(hwnd());
        backend::WindowPlace place;
        place.origin = {screen.left + (screen.width - width) / 2,
                        screen.top + (screen.height - height) / 2};
        backend::PlaceWindow(hwnd(), place);
        centredSize_ = OuterSize(hwnd());
        if (*centredSize_ == std::pair{width, height}) {
            break;
        }
    }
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

namespace backend {

void DeliverFramed(WindowHandle window) {
    for (Form* form : LoadedForms()) {
        if (form->hwnd() == window && form->centredSize_ &&
            *form->centredSize_ != OuterSize(window)) {
            form->CenterOnScreen();
        }
    }
}

}  // namespace backend

}  // namespace platform
