#include "platform/twips_frame.h"

#include "platform/backend/window.h"
#include "platform/screen.h"

namespace platform {

ScreenRect FrameInTwips(WindowHandle window) {
    const Rect frame = backend::WindowFrame(window);
    const int x = TwipsPerPixelX();
    const int y = TwipsPerPixelY();
    return {frame.left * x, frame.top * y, (frame.right - frame.left) * x,
            (frame.bottom - frame.top) * y};
}

}  // namespace platform
