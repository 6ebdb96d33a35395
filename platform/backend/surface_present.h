#pragma once

// Backend interface: included only by the runtime in platform/ and by the backends.
//
// The persistent image of a window, kept by the runtime in memory and shown by the backend. The
// runtime draws on it (FillRgn, Cls, PaintPicture) and says so through `present`; the backend
// sets `present` to ask its window system for a repaint, and paints the window from `image()`.
// Each surface is a device context of its own for as long as it lives. A form's line controls
// are kept here too, above the drawing: `image()` shows them over it.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/handles.h"
#include "platform/image.h"
#include "platform/regions.h"

namespace platform::backend {

class PixelSurface {
  public:
    PixelSurface();
    ~PixelSurface();
    PixelSurface(const PixelSurface&) = delete;
    PixelSurface& operator=(const PixelSurface&) = delete;

    // The handle drawing calls reach this surface by.
    DeviceContext hdc() const { return hdc_; }

    // What the window shows, one pixel per window pixel (logical pixels on a scaled screen): the
    // drawing with the lines above it.
    const Image& image() const;

    // Gives the image the size, keeping what it holds where both overlap and filling the rest.
    // When there is no memory for the new size the old image stays.
    void Fit(int width, int height, Color fill);
    void Fill(Color colour);
    // Copies the picture with its top-left corner at (x, y), within the clip.
    void Paint(const Image& picture, std::int64_t x, std::int64_t y);
    // Paints the rectangles' pixels with the colour, within the clip.
    void FillRects(const std::vector<Rect>& rects, Color colour);
    // The one-pixel outline of the rectangle: its first and last rows and columns.
    void Outline(const Rect& box, Color colour);
    // A one-pixel line from (x1, y1) to (x2, y2), both ends included.
    void DrawLine(int x1, int y1, int x2, int y2, Color colour);

    // A line control's line, in pixels of the window: both ends belong to it. One across or
    // down covers `width` whole rows or columns from its ends on; a slanted one is as many
    // one-pixel lines side by side.
    struct Line {
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
        int width = 1;
        Color colour = 0;
    };
    // Shows the line of `owner` (one line each) above the drawing, in the order the owners first
    // came; neither Fill nor the clip touch it.
    void SetLine(const void* owner, const Line& line);
    void RemoveLine(const void* owner);

    // The clip drawing keeps to; none at first.
    void SetClip(std::vector<Rect> clip) {
        clip_ = std::move(clip);
        clipped_ = true;
    }
    void ClearClip() {
        clip_.clear();
        clipped_ = false;
    }

    // The brush selected into the device context; the stock white brush at first.
    BrushHandle brush{};

    // Asks for the window to show what was drawn; set by the backend.
    std::function<void()> present;

  private:
    // The parts of the rectangle on the image and within the clip.
    std::vector<Rect> Drawable(const Rect& area) const;
    // The drawing has changed: the lines are put over it again when it is next shown.
    void Drawn() { composed_ = false; }

    Image image_;
    std::vector<std::pair<const void*, Line>> lines_;
    mutable Image shown_;  // image_ with the lines, when there are any
    mutable bool composed_ = false;
    bool clipped_ = false;
    std::vector<Rect> clip_;
    DeviceContext hdc_{};
};

}  // namespace platform::backend
