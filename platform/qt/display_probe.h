#pragma once

// Whether a display server answers, asked before the toolkit starts: the toolkit itself aborts
// the whole process when its window system cannot be reached. Only code inside platform/
// includes this header.

#include <string>

namespace platform::qt {

// Whether an X server accepts a connection on the display `name` (as in DISPLAY). True when
// the program is built without X11 support and so cannot tell.
bool XDisplayAnswers(const std::string& name);

// Whether a Wayland compositor listens on the socket `name` (as in WAYLAND_DISPLAY: a socket
// in runtimeDir, or an absolute path).
bool WaylandDisplayAnswers(const std::string& name, const std::string& runtimeDir);

}  // namespace platform::qt
