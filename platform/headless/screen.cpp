#include "platform/screen.h"

namespace platform {

// A screen of 96 dpi, as the runtime's twips assume by default.
int TwipsPerPixelX() {
    return 15;
}

int TwipsPerPixelY() {
    return 15;
}

}  // namespace platform
