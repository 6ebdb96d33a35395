#include "platform/picture_box.h"

#include "platform/rect_list.h"

namespace platform {

bool PictureBoxSnapshot::Shows(int x, int y) const {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        return false;
    }
    return !shaped || RectsContain(shape, x, y);
}

}  // namespace platform
