#include "platform/picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/backend/events.h"
#include "platform/backend/surface_present.h"
#include "platform/backend/window.h"
#include "platform/qt/image_conversion.h"
#include "platform/qt/mouse_codes.h"
#include "platform/qt/surface_window.h"
#include "platform/qt/widget_registry.h"
#include "platform/screen.h"

namespace platform {

// The child window: repaints from the persistent image and turns Qt's mouse events into the
// box's. It may outlive its PictureBox by a moment, hidden (see EndWindow), and the box may
// outlive it.
class PictureBoxWidget final : public QWidget, public qt::SurfaceWindow {
  public:
    explicit PictureBoxWidget(QWidget* parent)
        : QWidget(parent), qt::SurfaceWindow(static_cast<QWidget&>(*this)) {
        setAttribute(Qt::WA_AlwaysShowToolTips);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!autoRedraw) {
            p.fillRect(rect(), qt::ToQColor(backColor));
            return;
        }
        // Nearest-neighbour: at a device pixel ratio of 2 or 3 each image pixel becomes a solid
        // square, lined up with the mask, which Qt scales by the same whole factor.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const Image& image = surface.image();
        p.drawImage(QRect(0, 0, image.width, image.height), qt::ToQImage(image));
    }

    void resizeEvent(QResizeEvent*) override { FitSurface(); }

    void mousePressEvent(QMouseEvent* e) override {
        qt::DeliverPointer(hwnd, backend::PointerAction::Press, e, *this);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // Qt delivers the second press of a double click as this event alone.
        qt::DeliverPointer(hwnd, backend::PointerAction::DoublePress, e, *this);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        qt::DeliverPointer(hwnd, backend::PointerAction::Release, e, *this);
    }
};

namespace qt {

SurfaceWindow* NewChildWidget(QWidget& parent) {
    auto* widget = new PictureBoxWidget(&parent);
    widget->setGeometry(0, 0, 0, 0);
    widget->raise();
    widget->show();
    return widget;
}

}  // namespace qt

namespace backend {

void RaiseWindow(WindowHandle window) {
    if (QWidget* w = qt::WidgetFromHwnd(window)) {
        w->raise();
    }
}

void SetWindowTooltip(WindowHandle window, const std::string& text) {
    if (QWidget* w = qt::WidgetFromHwnd(window)) {
        w->setToolTip(QString::fromStdString(text));
    }
}

}  // namespace backend

}  // namespace platform
