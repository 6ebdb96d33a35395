#pragma once

// Changing a window's shape so that the screen never keeps pixels of the old one. Only code
// inside platform/ includes this header.

#include <QRegion>
#include <QWidget>

namespace platform::qt {

// Gives the window the shape (window pixel coordinates), or takes its shape away when `shape`
// is empty: then its whole rectangle shows. Whatever the old shape covered and the new one does
// not is repainted from what lies beneath: the parent's surface and the siblings below the
// window (for a top-level window, the window system repaints what was behind it).
void SetWindowShape(QWidget* window, const QRegion& shape);

}  // namespace platform::qt
