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
    // Found out at start-up: DISPLAY or WAYLAND_DISPLAY names a display where nothing answers.
    bool displayDead = false;
    bool waylandDead = false;
};

// The window system to run on instead of the toolkit's default, or empty text to keep the
// default. A Wayland client may not place its own window, so the stored window position could
// never be restored there: on a Wayland session that also offers XWayland the program runs as an
// X11 client ("xcb"), unless the user has chosen a platform. Without XWayland it stays on
// Wayland, where the window still opens and can be dragged, only not placed; so it does where
// DISPLAY names an X server that does not answer.
std::string PreferredWindowSystem(const WindowSystemChoice& choice);

// Why no window can be opened, as the rest of a line for the user, or empty text when a display
// answers (or the user has chosen a window system that needs none, or one not known here).
std::string NoDisplayReason(const WindowSystemChoice& choice);

// Applies PreferredWindowSystem to this process, from its environment and command line, having
// asked the displays named there whether they answer. Returns NoDisplayReason. Call before the
// application object is made.
[[nodiscard]] std::string ChooseWindowSystem(int argc, char** argv);

}  // namespace platform
