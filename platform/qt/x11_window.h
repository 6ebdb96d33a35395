#pragma once

// What the program asks of the X server directly, where Qt's view of a window is not to be
// relied on. Only code inside platform/ includes this header. Everything here does nothing (and
// says so) when the program does not run on X11.

#include <QPoint>
#include <QWindow>

#include <optional>

namespace platform::qt {

// Whether the program runs as an X11 client.
bool OnX11();

// Where the window's client area stands on the screen now, in device-independent pixels, as
// the X server has it. Under a reparenting window manager Qt's own record of a frameless
// window's position is at times the position inside the manager's frame, (0, 0).
std::optional<QPoint> X11ClientOrigin(QWindow* window);

// Keeps a window that is about to be shown out of every taskbar and pager: the window type alone
// does not, for panels built on libwnck. Call while the window is not yet mapped (from its
// show event); the toolkit keeps the states when it maps the window.
void X11KeepOffTaskbar(QWindow* window);

// Asks the window manager to move the window with the left button held, measured from the
// pointer at `from` (device-independent pixels on the screen), as a press on a title bar would.
// False when there is no window manager that takes such requests.
bool StartX11Move(QWindow* window, const QPoint& from);

// Whether the left button is held now, as the X server has it (nothing when not on X11).
std::optional<bool> X11LeftButtonHeld();

}  // namespace platform::qt
