#pragma once

// Qt-facing half of the window handles: which QWidget a handle stands for. Only code inside
// platform/ includes this header.

#include <QWidget>

#include "platform/handles.h"

namespace platform::qt {

// Gives the widget a handle, valid until the widget is destroyed; registering twice returns the
// same handle.
WindowHandle RegisterWidget(QWidget* widget);

// The handle stops resolving now, as if the widget had been destroyed: for a widget that is
// deleted later.
void ForgetWidget(const QWidget* widget);

// The widget behind a handle, or nullptr when there is none (never registered or destroyed).
QWidget* WidgetFromHwnd(WindowHandle hwnd);

}  // namespace platform::qt
