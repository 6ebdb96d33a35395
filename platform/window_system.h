#pragma once

#include <string>

namespace platform {

// What decides the window system the program runs on.
struct WindowSystemChoice {
    std::string qpaPlatform;        // QT_QPA_PLATFORM: the user's own choice when not empty
    bool platformArgument = false;  // a -platform option on the command line: the same
    std::string waylandDisplay;     // WAYLAND_DISPLAY
    std::string xdgSessionType;     // XDG_SESSION_TYPE
    std::string display;            // DISPLAY: an X server, XWayland on a Wayland session
};

// The window system to run on instead of the toolkit's default, or empty text to keep the
// default. A Wayland client may not place its own window, so the stored window position could
// never be restored there: on a Wayland session that also offers XWayland the program runs as an
// X11 client ("xcb"), unless the user has chosen a platform. Without XWayland it stays on
// Wayland, where the window still opens and can be dragged, only not placed.
std::string PreferredWindowSystem(const WindowSystemChoice& choice);

// Applies PreferredWindowSystem to this process, from its environment and command line. Call
// before the application object is made.
void ChooseWindowSystem(int argc, char** argv);

}  // namespace platform
