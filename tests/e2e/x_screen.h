#pragma once

// What the X server shows, read over a connection of the test's own: never the toolkit's idea of
// a window's contents, but the pixels on the screen.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/image.h"

struct xcb_connection_t;

namespace testsupport {

class XScreen {
  public:
    // Connects to $DISPLAY; Connected() tells whether that worked.
    XScreen();

    bool Connected() const { return connection_ != nullptr; }
    // Connected(), and when not, says so on standard error, for a probe that cannot go on.
    bool ConnectedOrSaySo() const;

    // Where a window's top-left corner lies on the screen, in screen pixels.
    struct Point {
        int x = 0;
        int y = 0;
    };
    std::optional<Point> Origin(std::uint32_t window) const;

    // The window that the window is transient for (its owner), or none.
    std::optional<std::uint32_t> TransientFor(std::uint32_t window) const;

    // The screen's pixels in the rectangle, row by row; none where it cannot be read.
    std::optional<platform::Image> Read(int x, int y, int width, int height) const;

  private:
    struct Disconnect {
        void operator()(xcb_connection_t* connection) const;
    };
    using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;
    Connection connection_;
    std::uint32_t root_ = 0;
    bool bgrx32_ = false;  // the only pixel layout read: 32 bits, blue in the lowest byte
};

}  // namespace testsupport
