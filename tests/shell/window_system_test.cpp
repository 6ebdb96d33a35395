#include <gtest/gtest.h>

#include <string>

#include "platform/window_system.h"

namespace {

TEST(PreferredWindowSystem, RunsOnXWaylandWhereThePositionCanBeRestored) {
    struct Case {
        const char* what;
        platform::WindowSystemChoice choice;
        const char* expected;
    } const cases[] = {
        {"Wayland with XWayland", {"", false, "wayland-0", "wayland", ":0"}, "xcb"},
        {"Wayland display only, XWayland", {"", false, "wayland-0", "", ":0"}, "xcb"},
        {"session type only, XWayland", {"", false, "", "wayland", ":1"}, "xcb"},
        {"Wayland without XWayland", {"", false, "wayland-0", "wayland", ""}, ""},
        {"the user chose Wayland", {"wayland", false, "wayland-0", "wayland", ":0"}, ""},
        {"the user chose offscreen", {"offscreen", false, "wayland-0", "wayland", ":0"}, ""},
        {"-platform on the command line", {"", true, "wayland-0", "wayland", ":0"}, ""},
        {"plain X11 session", {"", false, "", "x11", ":0"}, ""},
        {"no display at all", {"", false, "", "", ""}, ""},
        {"XWayland gone", {"", false, "wayland-0", "wayland", ":0", true, false}, "wayland"},
        {"dead X display, Wayland display only",
         {"", false, "w", "", ":9", true, false},
         "wayland"},
        {"dead X display, dead Wayland", {"", false, "w", "wayland", ":9", true, true}, ""},
        {"dead X display, no Wayland", {"", false, "", "", ":9", true, false}, ""},
        {"X11 session, dead Wayland socket", {"", false, "w", "x11", ":0", false, true}, "xcb"},
        {"the user chose X11 on a dead display", {"xcb", false, "w", "", ":9", true, false}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::PreferredWindowSystem(c.choice), c.expected) << c.what;
    }
}

TEST(NoDisplayReason, OneLineForEveryWayOfHavingNoWindowSystem) {
    constexpr char kAdvice[] = "; start the game from a graphical session.";
    struct Case {
        const char* what;
        platform::WindowSystemChoice choice;
        std::string expected;
    } const cases[] = {
        {"X11", {"", false, "", "", ":0"}, ""},
        {"Wayland", {"", false, "wayland-0", "wayland", ""}, ""},
        {"a dead X display beside Wayland", {"", false, "w", "", ":9", true, false}, ""},
        {"Wayland gone, X11 there", {"", false, "w", "", ":0", false, true}, ""},
        {"nothing set",
         {"", false, "", "", ""},
         std::string("no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)") + kAdvice},
        {"a Wayland session without its display",
         {"", false, "", "wayland", ""},
         std::string("no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)") + kAdvice},
        {"a dead X display",
         {"", false, "", "", ":9", true, false},
         std::string("no display answers at DISPLAY=:9") + kAdvice},
        {"a dead Wayland display",
         {"", false, "w", "", "", false, true},
         std::string("no display answers at WAYLAND_DISPLAY=w") + kAdvice},
        {"both dead",
         {"", false, "w", "wayland", ":9", true, true},
         std::string("no display answers at DISPLAY=:9, WAYLAND_DISPLAY=w") + kAdvice},
        {"X11 chosen, not set",
         {"xcb", false, "w", "", ""},
         std::string("no display found (DISPLAY is not set)") + kAdvice},
        {"X11 chosen, dead",
         {"xcb", false, "w", "", ":9", true, false},
         std::string("no display answers at DISPLAY=:9") + kAdvice},
        {"X11 chosen with options", {"xcb:foo=1", false, "", "", ":0"}, ""},
        {"Wayland chosen, only X11 there",
         {"wayland", false, "", "", ":0"},
         std::string("no display found (WAYLAND_DISPLAY is not set)") + kAdvice},
        {"Wayland chosen, dead",
         {"wayland-egl", false, "w", "", ":0", false, true},
         std::string("no display answers at WAYLAND_DISPLAY=w") + kAdvice},
        {"offscreen needs no display", {"offscreen", false, "", "", ""}, ""},
        {"-platform: left to the toolkit", {"", true, "", "", ""}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::NoDisplayReason(c.choice), c.expected) << c.what;
    }
}

}  // namespace
