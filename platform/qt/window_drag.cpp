#include "platform/window_drag.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <optional>

#include "platform/backend/window_move.h"
#include "platform/qt/surface_window.h"
#include "platform/qt/x11_window.h"

namespace platform {

bool LeftButtonHeld() {
    // The window manager's move holds the pointer, and the release never reaches the program:
    // Qt's own record of the buttons would still have the left one down afterwards.
    if (const std::optional<bool> held = qt::X11LeftButtonHeld()) {
        return *held;
    }
    return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
}

// Nothing to set up or put back around a drag here: the window manager draws its moves as it
// does its own.
bool backend::SystemMove(WindowHandle window, DragStep step, ScreenPoint press, ScreenPoint) {
    if (step != DragStep::Start) {
        return true;
    }
    QWidget* widget = qt::WidgetFromHwnd(window);
    QWindow* native = widget ? widget->window()->windowHandle() : nullptr;
    if (!native) {
        return false;
    }
    if (qt::OnX11()) {
        // Qt's own startSystemMove() on X11 gives the window manager the pointer's position
        // inside the window where the request wants it on the screen, and the window jumps by
        // its own position when the move starts. Measured from the press, the way the pointer
        // went before the drag distance was reached counts too.
        return qt::StartX11Move(native, QPoint(press.x, press.y));
    }
    // Elsewhere the compositor measures from where the pointer is now. No window manager (or
    // one that declines) refuses, and the runtime moves the window itself.
    return native->startSystemMove();
}

}  // namespace platform
