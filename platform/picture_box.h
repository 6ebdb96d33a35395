#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/handles.h"
#include "platform/image.h"
#include "platform/regions.h"
#include "platform/twips_frame.h"

namespace platform {

// What a picture box shows, read back for tests: its persistent image and its shape.
struct PictureBoxSnapshot {
    Image image;              // the persistent image, one entry per window pixel
    bool shaped = false;      // false: the whole rectangle shows
    std::vector<Rect> shape;  // when shaped: the shape's pixels within the window, as rectangles

    // Whether window pixel (x, y) shows (and takes the mouse).
    bool Shows(int x, int y) const;
};

// A borderless child window of a form with a persistent drawing surface. Positions and sizes are
// in twips, relative to the form's client area. The box starts at (0, 0) with no size, shown,
// on top of the form's other children.
//
// The window goes with its form; the object may outlive it, and then every call is ignored (and
// the queries give zeros and empty texts).
class PictureBox {
  public:
    explicit PictureBox(Form& parent);
    ~PictureBox();

    WindowHandle hwnd() const;
    // The device context of the persistent image.
    DeviceContext hdc() const;

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    std::string ToolTipText() const;
    void SetToolTipText(const std::string& text);

    int Left() const { return FrameInTwips(hwnd()).left; }
    int Top() const { return FrameInTwips(hwnd()).top; }
    int Width() const { return FrameInTwips(hwnd()).width; }
    int Height() const { return FrameInTwips(hwnd()).height; }
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void Move(int left, int top, int width, int height);

    // With AutoRedraw on the window repaints from the persistent image; off, it shows only its
    // BackColor (what is drawn meanwhile still goes to the image and shows once it is on again).
    bool AutoRedraw() const;
    void SetAutoRedraw(bool on);

    Color BackColor() const;
    // Takes effect on the image at the next Cls (or where the image grows).
    void SetBackColor(Color colour);

    // Clears the persistent image to BackColor.
    void Cls();
    // Copies the image at its natural size with its top-left corner at (x, y) twips, within the
    // clip region selected into hdc().
    void PaintPicture(const Image& picture, int x, int y);

    // Brings the box to the top of its siblings.
    void ZOrder();

    PictureBoxSnapshot Snapshot() const;

    // Events. Mouse positions are in twips of the box. A click is a left press and release inside
    // the shape. A double click is one Click and one DblClick: its second press reports MouseDown
    // and then DblClick, and its release raises no Click.
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void(int button, int shift, int x, int y)> OnMouseDown;

    struct Impl;

  private:
    std::string tag_;
    std::string toolTip_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
