// A picture box's single-edge setters, over Move: a backend places a box in one call. The other
// edges are read back in twips, whole multiples of the pixels they stand for, so they convert to
// the very pixels the box has.

#include "platform/picture_box.h"

namespace platform {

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

}  // namespace platform
