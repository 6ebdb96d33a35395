// Window shapes on Qt: a widget's mask, changed so that the screen never keeps pixels of the old
// shape.

#include <QRegion>
#include <QWidget>

#include "platform/backend/window_shape.h"
#include "platform/qt/surface_window.h"

namespace platform {
namespace {

// What a window shows, in its parent's coordinates.
QRegion Showing(const QWidget* window) {
    QRegion shown = window->mask().isEmpty() ? QRegion(window->rect()) : window->mask();
    return shown.intersected(window->rect()).translated(window->pos());
}

// Gives the window the mask, or takes its mask away when `shape` is empty: then its whole
// rectangle shows. Whatever the old shape covered and the new one does not is repainted from
// what lies beneath: the parent's surface and the siblings below the window (for a top-level
// window, the window system repaints what was behind it).
void Reshape(QWidget* window, const QRegion& shape) {
    const QRegion before = Showing(window);
    if (shape.isEmpty()) {
        window->clearMask();
    } else {
        window->setMask(shape);
    }
    QWidget* parent = window->parentWidget();
    if (!parent || window->isWindow() || !window->isVisible()) {
        return;
    }
    const QRegion givenUp = before.subtracted(Showing(window));
    if (givenUp.isEmpty()) {
        return;
    }
    // Qt's own repaint of the parent does not reach the siblings beneath, which paint opaquely
    // and were last clipped to the old shape lying over them: each is asked for the area itself.
    parent->update(givenUp);
    for (QObject* child : parent->children()) {
        if (child == window) {
            break;  // children are kept bottom first: the rest lie above the window
        }
        auto* sibling = qobject_cast<QWidget*>(child);
        if (sibling && !sibling->isWindow() && sibling->isVisible()) {
            const QRegion under = givenUp.intersected(sibling->geometry());
            if (!under.isEmpty()) {
                sibling->update(under.translated(-sibling->pos()));
            }
        }
    }
}

// The shape as a mask. Far-off pixels can never be on a screen; cutting them keeps Qt's
// device-pixel arithmetic small. An empty mask would mean "no shape" to Qt, so a shape with no
// pixels becomes one pixel that lies outside every window.
QRegion Mask(const std::vector<Rect>& shape) {
    constexpr int kReach = 1 << 24;
    QRegion mask;
    for (const Rect& r : shape) {
        const QRect cut = QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1))
                              .intersected(QRect(-kReach, -kReach, 2 * kReach, 2 * kReach));
        if (!cut.isEmpty()) {
            mask += cut;
        }
    }
    return mask.isEmpty() ? QRegion(-1, -1, 1, 1) : mask;
}

}  // namespace

namespace backend {

bool ShapeShown(WindowHandle window, std::vector<Rect>& rects) {
    const QWidget* widget = qt::WidgetFromHwnd(window);
    if (!widget || widget->mask().isEmpty()) {
        return false;
    }
    rects.clear();
    for (const QRect& r : widget->mask()) {
        rects.push_back({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    }
    return true;
}

bool SetWindowShape(WindowHandle window, const std::vector<Rect>* shape, bool redraw) {
    QWidget* widget = qt::WidgetFromHwnd(window);
    if (!widget) {
        return false;
    }
    Reshape(widget, shape ? Mask(*shape) : QRegion());
    if (redraw) {
        widget->update();
    }
    return true;
}

}  // namespace backend
}  // namespace platform
