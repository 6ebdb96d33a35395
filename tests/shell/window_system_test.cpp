#include <gtest/gtest.h>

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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::PreferredWindowSystem(c.choice), c.expected) << c.what;
    }
}

}  // namespace
