#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/handles.h"
#include "platform/image.h"

namespace platform {

class Form;

// The system's colour for dialog backgrounds and button faces.
Color DialogFaceColor();

// Controls placed on a window's client area. Positions and sizes are in twips of the client
// area; each control lives until it is destroyed or its window is. The name is the control's
// name as the window's code knows it ("Label2(1)").

// A font by face name, size in points and weight. A face that is not installed is replaced by an
// installed face with the same metrics where one is known (Times New Roman by Liberation Serif,
// the MS Mincho faces by the IPA Mincho faces), so that text never shows as empty boxes.
struct FontSpec {
    std::string name;
    double points = 9.0;
    bool bold = false;
};

// What a label, a button and a picture share: the native child of the window's client area that
// shows them, and the look it shows (controls.cpp).
class NativeControlOwner {
  public:
    class Child;  // defined in controls.cpp

  protected:
    explicit NativeControlOwner(std::unique_ptr<Child> child);
    ~NativeControlOwner();
    Child& child() const { return *child_; }

  private:
    std::unique_ptr<Child> child_;
};

// What a label and a button share besides: a place and size in twips, and a caption.
class CaptionedControl : protected NativeControlOwner {
  public:
    void Move(int left, int top, int width, int height);
    void SetCaption(const std::string& caption);

  protected:
    using NativeControlOwner::NativeControlOwner;
};

// Text on the window's background, left-aligned, on one line.
class Label : public CaptionedControl {
  public:
    Label(Form& parent, const std::string& name);

    void SetFont(const FontSpec& font);
};

// A straight line between two points, clipped by the window.
class Line {
  public:
    Line(Form& parent, const std::string& name);
    ~Line();

    void SetEnds(int x1, int y1, int x2, int y2);
    // Width in pixels (1 unless set).
    void SetBorderWidth(int pixels);
    // Until a colour is set the line has the system's window-text colour.
    void SetBorderColor(Color colour);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A push button. The default button is pressed by Enter as well as by a click.
class CommandButton : public CaptionedControl {
  public:
    CommandButton(Form& parent, const std::string& name);

    void SetDefault(bool isDefault);
    // Gives the button the keyboard focus, now or as soon as its window is shown.
    void SetFocus();

    std::function<void()> OnClick;
};

// A picture at its own size.
class ImageControl : private NativeControlOwner {
  public:
    ImageControl(Form& parent, const std::string& name);

    // Places the picture; its size is the picture's own.
    void Move(int left, int top);
    void SetPicture(const Image& picture);
};

}  // namespace platform
