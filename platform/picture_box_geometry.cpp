// A picture box's place in its form: twips here, rounded and kept within the bounds of
// window_pixels.h, and pixels below. The single-edge setters go through Move: the other edges are
// read back in twips, whole multiples of the pixels they stand for, so they convert to the very
// pixels the box has.

#include "platform/backend/window.h"
#include "platform/backend/window_shape.h"
#include "platform/picture_box.h"
#include "platform/screen.h"
#include "platform/window_pixels.h"

namespace platform {

void PictureBox::Move(int left, int top, int width, int height) {
    backend::WindowPlace place;
    place.origin = {OffsetPixelsFromTwips(left, TwipsPerPixelX()),
                    OffsetPixelsFromTwips(top, TwipsPerPixelY())};
    place.clientSize = {SidePixelsFromTwips(width, TwipsPerPixelX()),
                        SidePixelsFromTwips(height, TwipsPerPixelY())};
    backend::PlaceWindow(hwnd(), place);
}

void PictureBox::SetLeft(int left) {
    Move(left, Top(), Width(), Height());
}

void PictureBox::SetTop(int top) {
    Move(Left(), top, Width(), Height());
}

void PictureBox::SetWidth(int width) {
    Move(Left(), Top(), width, Height());
}

void PictureBox::SetHeight(int height) {
    Move(Left(), Top(), Width(), height);
}

void PictureBox::ZOrder() {
    backend::WindowPlace place;
    place.toTop = true;
    backend::PlaceWindow(hwnd(), place);
}

std::string PictureBox::ToolTipText() const {
    return backend::WindowExists(hwnd()) ? toolTip_ : std::string();
}

void PictureBox::SetToolTipText(const std::string& text) {
    if (backend::WindowExists(hwnd())) {
        toolTip_ = text;
        backend::ChangeWindowLook(hwnd(),
                                  [&text](backend::WindowLook& look) { look.tooltip = text; });
    }
}

}  // namespace platform
