#pragma once

namespace platform {

// A rectangle of the virtual desktop in pixels. Plain data, so that code without a window (the
// start-up placement) can reason about screens too.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

}  // namespace platform
