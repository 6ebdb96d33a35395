#pragma once

// Qt's mouse buttons and modifiers as the program's events report them. Only platform/ includes
// this header.

#include <Qt>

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

}  // namespace platform::qt
