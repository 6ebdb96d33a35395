#pragma once

// Qt's mouse buttons and modifiers as the program's events report them. Only platform/ includes
// this header.

#include <QMouseEvent>
#include <QWidget>
#include <Qt>

#include "platform/backend/events.h"
#include "platform/form.h"

namespace platform::qt {

inline int ButtonCode(Qt::MouseButton button) {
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
inline int ShiftCode(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

// Hands a mouse event of the widget up to the runtime. The point is on the shape where it is
// inside the widget and its mask (a widget without a mask shows whole).
inline void DeliverPointer(WindowHandle window, backend::PointerAction action, const QMouseEvent* e,
                           const QWidget& widget) {
    const QPoint p = e->position().toPoint();
    const QRegion mask = widget.mask();
    backend::DeliverPointer(
        window, {action, ButtonCode(e->button()), ShiftCode(e->modifiers()), p.x(), p.y(),
                 widget.rect().contains(p) && (mask.isEmpty() || mask.contains(p))});
}

}  // namespace platform::qt
