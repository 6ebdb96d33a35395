#include "platform/qt/display_probe.h"

#if defined(KOBANTO_WITH_XCB)
#include <xcb/xcb.h>
#endif

#if defined(__unix__)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <cstring>

namespace platform::qt {

bool XDisplayAnswers(const std::string& name) {
#if defined(KOBANTO_WITH_XCB)
    // A connection of its own, closed at once: cheaper than the toolkit's start-up, and it fails
    // the same way when nothing listens or the server refuses us.
    xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
#else
    (void)name;
    return true;
#endif
}

bool WaylandDisplayAnswers(const std::string& name, const std::string& runtimeDir) {
#if defined(__unix__)
    // Where libwayland looks: an absolute name as it is, any other inside XDG_RUNTIME_DIR, which
    // it needs then.
    std::string path;
    if (!name.empty() && name.front() == '/') {
        path = name;
    } else if (!runtimeDir.empty()) {
        path = runtimeDir + "/" + name;
    } else {
        return false;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool answers =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answers;
#else
    (void)name;
    (void)runtimeDir;
    return true;
#endif
}

}  // namespace platform::qt
