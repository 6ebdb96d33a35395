#pragma once

// A form's window or a picture box's child window on Qt: the persistent image shown by its
// widget. Only platform/ includes this header.

#include <QWidget>

#include <string>

#include "platform/backend/window.h"

namespace platform::qt {

class SurfaceWindow : public backend::SurfaceWindow {
  public:
    explicit SurfaceWindow(QWidget& widget) : widget_(widget) {
        surface.present = [&widget] { widget.update(); };
    }
    ~SurfaceWindow() override;

    void FitSurface() override { surface.Fit(widget_.width(), widget_.height(), backColor); }
    void BackColorChanged() override { widget_.update(); }

    QWidget& widget() const { return widget_; }

    WindowHandle hwnd{};  // none until the widget is registered

  private:
    QWidget& widget_;
};

// A form's top-level widget, hidden, with the caption (form.cpp).
SurfaceWindow* NewFormWidget(const std::string& caption);
// A picture box's child widget in `parent`, at (0, 0) with no size, raised and shown
// (picture_box.cpp).
SurfaceWindow* NewChildWidget(QWidget& parent);

}  // namespace platform::qt
