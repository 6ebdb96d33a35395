#include "platform/qt/window_shape.h"

namespace platform::qt {
namespace {

// What a window shows, in its parent's coordinates.
QRegion Showing(const QWidget* window) {
    QRegion shown = window->mask().isEmpty() ? QRegion(window->rect()) : window->mask();
    return shown.intersected(window->rect()).translated(window->pos());
}

}  // namespace

void SetWindowShape(QWidget* window, const QRegion& shape) {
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

}  // namespace platform::qt
