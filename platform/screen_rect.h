#pragma once

namespace platform {

// A rectangle by its top-left corner and its size: of the virtual desktop in pixels, or a window's
// frame in twips (FrameInTwips). Plain data, so that code without a window (the start-up
// placement) can reason about screens too.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

}  // namespace platform
