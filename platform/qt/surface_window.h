#pragma once

// A form's window or a picture box's child window on Qt: the persistent image shown by its
// widget. Only platform/ includes this header.

#include <QWidget>

#include "platform/backend/window.h"

namespace platform::qt {

class SurfaceWindow : public backend::SurfaceWindow {
  public:
    explicit SurfaceWindow(QWidget& widget) : widget_(widget) {
        surface.present = [&widget] { widget.update(); };
    }

    void FitSurface() override { surface.Fit(widget_.width(), widget_.height(), backColor); }
    void BackColorChanged() override { widget_.update(); }

  private:
    QWidget& widget_;
};

}  // namespace platform::qt
