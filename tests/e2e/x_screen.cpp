/*
 * Asks the X server directly, over one connection opened in the constructor, which also notes the
 * root window and whether its pixels have the layout that Read decodes. Each query sends a request
 * and blocks for the reply; a failed one gives an empty result. Origin yields root coordinates,
 * which is what Read expects.
 */
#include "tests/e2e/x_screen.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace testsupport {
namespace {

template <typename T>
struct FreeReply {
    // XCB allocates replies with malloc and leaves them to the caller, so delete would be wrong
    // here.
    void operator()(T* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply<T>>;

}  // namespace

void XScreen::Disconnect::operator()(xcb_connection_t* connection) const {
    xcb_disconnect(connection);
}

XScreen::XScreen() {
    int screenNumber = 0;
    // xcb_connect returns an object even when it fails, and that too must be disconnected; the
    // local owner does so on the early returns, leaving connection_ null.
    Connection c(xcb_connect(nullptr, &screenNumber));
    if (xcb_connection_has_error(c.get())) {
        return;
    }
    const xcb_setup_t* setup = xcb_get_setup(c.get());
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    // The display name selects the screen: for ":0.1" the number is 1 and the iterator steps once.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return;
    }
    connection_ = std::move(c);
    root_ = screens.data->root;
    const int depth = screens.data->root_depth;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem > 0;
         xcb_format_next(&formats)) {
        // Without a matching format the flag stays false: Connected() still holds, but Read
        // returns nothing.
        if (formats.data->depth == depth) {
            bgrx32_ = depth == 24 && formats.data->bits_per_pixel == 32 &&
                      setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
        }
    }
}

bool XScreen::ConnectedOrSaySo() const {
    if (!Connected()) {
        std::fprintf(stderr, "no X server to read the screen from\n");
    }
    return Connected();
}

std::optional<XScreen::Point> XScreen::Origin(std::uint32_t window) const {
    if (!connection_) {
        return std::nullopt;
    }
    const Reply<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
        connection_.get(), xcb_translate_coordinates(connection_.get(), window, root_, 0, 0),
        nullptr));
    if (!reply) {
        return std::nullopt;
    }
    return Point{reply->dst_x, reply->dst_y};
}

std::optional<std::uint32_t> XScreen::TransientFor(std::uint32_t window) const {
    if (!connection_) {
        return std::nullopt;
    }
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection_.get(),
                               xcb_get_property(connection_.get(), 0, window,
                                                XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
                               nullptr));
    // A window without the property still gets a reply, with format 0 and no data, so the reply
    // alone proves nothing.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
        return std::nullopt;
    }
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

std::optional<platform::Image> XScreen::Read(int x, int y, int width, int height) const {
    if (!connection_ || !bgrx32_ || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    // Reading the root window captures whatever is visible there, overlapping windows included.
    // The server refuses a rectangle that reaches beyond the screen, which leaves the reply empty.
    const Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
        connection_.get(),
        xcb_get_image(connection_.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, root_,
                      static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), ~0u),
        nullptr));
    const auto bytes = static_cast<std::size_t>(width) * height * 4;
    if (!reply || static_cast<std::size_t>(xcb_get_image_data_length(reply.get())) < bytes) {
        return std::nullopt;
    }
    const std::uint8_t* data = xcb_get_image_data(reply.get());
    platform::Image image{width, height, {}};
    image.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < bytes; i += 4) {
        // Bytes 255, 0, 0 become Rgb(0, 0, 255), pure blue; the fourth byte is padding and is
        // skipped.
        image.pixels.push_back(platform::Rgb(data[i + 2], data[i + 1], data[i]));
    }
    return image;
}

}  // namespace testsupport
