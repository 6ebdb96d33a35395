#pragma once

// A form's window or a picture box's child window on Qt: a widget that shows the persistent
// image and hands its mouse events up, found by its handle. Only platform/ includes this header.

#include <QWidget>

#include <string>

#include "platform/backend/window.h"

namespace platform::qt {

class SurfaceWidget : public QWidget, public backend::SurfaceWindow {
  public:
    explicit SurfaceWidget(QWidget* parent);
    ~SurfaceWidget() override;

    void FitSurface() override { surface.Fit(width(), height(), backColor); }
    void BackColorChanged() override { update(); }

  protected:
    void resizeEvent(QResizeEvent*) override { FitSurface(); }
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    // Qt delivers the second press of a double click as this event alone.
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // Only while a button is held: the widget does not track the pointer otherwise.
    void mouseMoveEvent(QMouseEvent* e) override;
};

// The widget behind a handle, or nullptr once its window has gone (or for none): every window
// this backend reports made is a SurfaceWidget.
inline SurfaceWidget* WidgetFromHwnd(WindowHandle hwnd) {
    return static_cast<SurfaceWidget*>(backend::SurfaceWindowOf(hwnd));
}

// A form's top-level widget, hidden, with the caption (form.cpp).
SurfaceWidget* NewFormWidget(const std::string& caption);

}  // namespace platform::qt
