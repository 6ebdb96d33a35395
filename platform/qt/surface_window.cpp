// A form's and a picture box's windows on Qt: made, found and ended alike.

#include "platform/qt/surface_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include "platform/backend/events.h"
#include "platform/form.h"
#include "platform/qt/image_conversion.h"
#include "platform/qt/widget_registry.h"

namespace platform {
namespace qt {
namespace {

int ButtonCode(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return vbLeftButton;
        case Qt::RightButton:
            return vbRightButton;
        case Qt::MiddleButton:
            return vbMiddleButton;
        default:
            return 0;
    }
}

// Shift 1, Ctrl 2, Alt 4.
int ShiftCode(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

// Hands a mouse event of the widget up to the runtime. The point is on the shape where it is
// inside the widget and its mask (a widget without a mask shows whole).
void DeliverPointer(WindowHandle window, backend::PointerAction action, const QMouseEvent* e,
                    const QWidget& widget) {
    const QPoint p = e->position().toPoint();
    const QRegion mask = widget.mask();
    backend::DeliverPointer(
        window, {action, ButtonCode(e->button()), ShiftCode(e->modifiers()), p.x(), p.y(),
                 widget.rect().contains(p) && (mask.isEmpty() || mask.contains(p))});
}

}  // namespace

SurfaceWidget::SurfaceWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface.present = [this] { update(); };
}

// Reported gone here, while the surface is still whole: Qt reports a widget's end only once
// every part of it but its QObject has gone.
SurfaceWidget::~SurfaceWidget() {
    ForgetWidget(this);
}

void SurfaceWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const Image& image = surface.image();
    if (!autoRedraw || image.width < width() || image.height < height()) {
        p.fillRect(rect(), ToQColor(backColor));
    }
    if (autoRedraw) {
        // Nearest-neighbour: at a device pixel ratio of 2 or 3 each image pixel becomes a solid
        // square, lined up with the mask, which Qt scales by the same whole factor.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(QRect(0, 0, image.width, image.height), ToQImage(image));
    }
}

void SurfaceWidget::mousePressEvent(QMouseEvent* e) {
    DeliverPointer(hwnd, backend::PointerAction::Press, e, *this);
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    DeliverPointer(hwnd, backend::PointerAction::DoublePress, e, *this);
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* e) {
    DeliverPointer(hwnd, backend::PointerAction::Release, e, *this);
}

}  // namespace qt

namespace backend {

WindowHandle MakeWindow(WindowHandle parent, const std::string& caption) {
    qt::SurfaceWidget* window = nullptr;
    if (parent == WindowHandle{}) {
        window = qt::NewFormWidget(caption);
    } else if (QWidget* parentWidget = qt::WidgetFromHwnd(parent)) {
        // A picture box's: it may outlive its PictureBox by a moment, hidden (see EndWindow), and
        // the box may outlive it.
        window = new qt::SurfaceWidget(parentWidget);
        window->setGeometry(0, 0, 0, 0);
        window->raise();
        window->show();
    }
    if (!window) {
        return {};
    }
    window->hwnd = qt::RegisterWidget(window);
    WindowMade(window->hwnd, window, parent != WindowHandle{});
    return window->hwnd;
}

void EndWindow(WindowHandle window) {
    QWidget* widget = qt::WidgetFromHwnd(window);
    if (!widget || widget->isWindow()) {
        delete widget;
        return;
    }
    // A child window's handle goes now, the widget itself once Qt has finished the event it may
    // still be handing it (Qt reads a press's receiver again after its handler has run, for the
    // context menu) or with its parent.
    widget->hide();
    qt::ForgetWidget(widget);
    widget->deleteLater();
}

}  // namespace backend
}  // namespace platform
