#include "platform/qt/x11_window.h"

#include <QGuiApplication>

#if defined(KOBANTO_WITH_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#endif

namespace platform::qt {

#if defined(KOBANTO_WITH_XCB)
namespace {

// A reply of the X server: xcb hands it over to be released with std::free.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t RootOf(xcb_connection_t* c, xcb_window_t window) {
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    return tree ? tree->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Whether the window manager running on the screen moves windows on request.
bool WindowManagerMoves(xcb_connection_t* c, xcb_window_t root, xcb_atom_t moveResize) {
    const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED");
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
    bool found = false;
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / 4;
        for (int i = 0; i < count && !found; ++i) {
            found = atoms[i] == moveResize;
        }
    }
    return found;
}

}  // namespace

bool OnX11() {
    return Connection() != nullptr;
}

std::optional<QPoint> X11ClientOrigin(QWindow* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window || !window->handle()) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = RootOf(c, id);
    if (root == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    const Reply<xcb_translate_coordinates_reply_t> reply(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr));
    if (!reply) {
        return std::nullopt;
    }
    const qreal ratio = window->devicePixelRatio() > 0 ? window->devicePixelRatio() : 1.0;
    return QPoint(qRound(reply->dst_x / ratio), qRound(reply->dst_y / ratio));
}

void X11KeepOffTaskbar(QWindow* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    std::vector<xcb_atom_t> atoms;
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (reply && reply->format == 32) {
        const auto* existing = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        atoms.assign(existing, existing + xcb_get_property_value_length(reply.get()) / 4);
    }
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t atom = Atom(c, name);
        if (atom != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), atom) == atoms.end()) {
            atoms.push_back(atom);
        }
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());
    xcb_flush(c);
}

bool StartX11Move(QWindow* window, const QPoint& from) {
    xcb_connection_t* c = Connection();
    if (!c || !window) {
        return false;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = RootOf(c, id);
    const xcb_atom_t moveResize = Atom(c, "_NET_WM_MOVERESIZE");
    if (root == XCB_WINDOW_NONE || moveResize == XCB_ATOM_NONE ||
        !WindowManagerMoves(c, root, moveResize)) {
        return false;
    }
    const qreal ratio = window->devicePixelRatio();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = moveResize;
    message.data.data32[0] = static_cast<std::uint32_t>(qRound(from.x() * ratio));
    message.data.data32[1] = static_cast<std::uint32_t>(qRound(from.y() * ratio));
    message.data.data32[2] = 8;  // _NET_WM_MOVERESIZE_MOVE
    message.data.data32[3] = 1;  // the left button
    message.data.data32[4] = 1;  // asked for by an application
    // The press's implicit grab would keep the pointer from the window manager.
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    return true;
}

std::optional<bool> X11LeftButtonHeld() {
    xcb_connection_t* c = Connection();
    if (!c) {
        return std::nullopt;
    }
    // The buttons' state is the pointer's, whichever window it is asked on.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const Reply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr));
    if (!reply) {
        return std::nullopt;
    }
    return (reply->mask & XCB_BUTTON_MASK_1) != 0;
}

#else

bool OnX11() {
    return false;
}
std::optional<QPoint> X11ClientOrigin(QWindow*) {
    return std::nullopt;
}
void X11KeepOffTaskbar(QWindow*) {}
bool StartX11Move(QWindow*, const QPoint&) {
    return false;
}
std::optional<bool> X11LeftButtonHeld() {
    return std::nullopt;
}

#endif

}  // namespace platform::qt
