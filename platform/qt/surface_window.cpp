// A form's and a picture box's windows on Qt: made, found and ended alike.

#include "platform/qt/surface_window.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/backend/events.h"
#include "platform/form.h"
#include "platform/qt/image_conversion.h"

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

// A mouse event of the widget as the runtime takes it.
backend::PointerEvent PointerEventOf(backend::PointerAction action, const QMouseEvent& e) {
    const QPoint p = e.position().toPoint();
    const QPoint onScreen = e.globalPosition().toPoint();
    return {action, ButtonCode(e.button()),       ShiftCode(e.modifiers()),           p.x(),
            p.y(),  {onScreen.x(), onScreen.y()}, (e.buttons() & Qt::LeftButton) != 0};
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
    backend::WindowDestroyed(hwnd);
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
    backend::DeliverPointer(hwnd, PointerEventOf(backend::PointerAction::Press, *e));
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    backend::DeliverPointer(hwnd, PointerEventOf(backend::PointerAction::DoublePress, *e));
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* e) {
    backend::DeliverPointer(hwnd, PointerEventOf(backend::PointerAction::Release, *e));
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* e) {
    backend::DeliverPointer(hwnd, PointerEventOf(backend::PointerAction::Move, *e));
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
    return window ? WindowMade(window, parent != WindowHandle{}) : WindowHandle{};
}

void EndWindow(WindowHandle window) {
    qt::SurfaceWidget* widget = qt::WidgetFromHwnd(window);
    if (!widget || widget->isWindow()) {
        delete widget;
        return;
    }
    // A child window's handle goes now, the widget itself once Qt has finished the event it may
    // still be handing it (Qt reads a press's receiver again after its handler has run, for the
    // context menu) or with its parent.
    widget->hide();
    WindowDestroyed(window);
    widget->deleteLater();
}

}  // namespace backend
}  // namespace platform
