#include "platform/window_drag.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/qt/widget_registry.h"

#if defined(KOBANTO_WITH_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#define KOBANTO_HAVE_XCB 1
#endif

namespace platform {
namespace {

#if KOBANTO_HAVE_XCB
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// Whether the window manager running on the window's screen moves windows on request.
bool WindowManagerMoves(xcb_connection_t* c, xcb_window_t root, xcb_atom_t moveResize) {
    const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED");
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr);
    bool found = false;
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count && !found; ++i) {
            found = atoms[i] == moveResize;
        }
    }
    std::free(reply);
    return found;
}

// Hands the move to the window manager, as a press on a title bar would (_NET_WM_MOVERESIZE).
// Qt's own startSystemMove() on X11 passes the pointer's position inside the window where the
// message wants it on the screen, and the window jumps by its own position when the move starts.
bool StartX11Move(QWindow* window, const QPoint& from) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) {
        return false;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr);
    if (!tree) {
        return false;
    }
    const xcb_window_t root = tree->root;
    std::free(tree);
    const xcb_atom_t moveResize = Atom(c, "_NET_WM_MOVERESIZE");
    if (moveResize == XCB_ATOM_NONE || !WindowManagerMoves(c, root, moveResize)) {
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
#endif

// The window system's own move, measured from the pointer at `from` (where the system lets the
// program say so), or false where there is none to be had.
bool StartSystemMove(QWindow* window, const QPoint& from) {
    if (!window) {
        return false;
    }
#if KOBANTO_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        return StartX11Move(window, from);
    }
#endif
    return window->startSystemMove();
}

// Watches one window's own mouse events. It sees every press before the window's handlers do,
// so the press position is known when the handler arms the drag.
class DragTracker final : public QObject {
  public:
    explicit DragTracker(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QStringLiteral("kobanto-window-drag"));
        window->installEventFilter(this);
    }

    void Arm() {
        if (pressed_) {
            armed_ = true;
        }
    }

    // For a tracker made during the press it has to serve: the press went by unseen.
    void SeedFromPointer() {
        if (pressed_ || !(QApplication::mouseButtons() & Qt::LeftButton)) {
            return;
        }
        pressed_ = true;
        pressGlobal_ = QCursor::pos();
        pressLocal_ = window_->mapFromGlobal(pressGlobal_);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) {
            return false;
        }
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: {
                auto* e = static_cast<QMouseEvent*>(event);
                if (e->button() == Qt::LeftButton) {
                    pressed_ = true;
                    armed_ = false;
                    following_ = false;
                    pressLocal_ = e->position().toPoint();
                    pressGlobal_ = e->globalPosition().toPoint();
                }
                break;
            }
            case QEvent::MouseMove: {
                auto* e = static_cast<QMouseEvent*>(event);
                if (!(e->buttons() & Qt::LeftButton)) {
                    Reset();
                    break;
                }
                const QPoint global = e->globalPosition().toPoint();
                if (following_) {
                    window_->move(global - pressLocal_);
                } else if (armed_ && (global - pressGlobal_).manhattanLength() >=
                                         QApplication::startDragDistance()) {
                    armed_ = false;
                    Start(global);
                }
                break;
            }
            case QEvent::MouseButtonRelease: {
                auto* e = static_cast<QMouseEvent*>(event);
                if (e->button() == Qt::LeftButton) {
                    Reset();
                }
                break;
            }
            default:
                break;
        }
        return false;
    }

  private:
    void Start(const QPoint& global) {
        // The move is measured from the press, so the way the pointer went before the drag
        // distance was reached counts too and the window keeps its place under the pointer.
        if (StartSystemMove(window_->windowHandle(), pressGlobal_)) {
            // The window manager runs the move from here on and keeps the pointer until the
            // release, which may never reach this window.
            pressed_ = false;
            return;
        }
        // No window manager (or one that declines): the window follows the pointer by itself,
        // measured from where the press landed inside it. Working from the frame geometry
        // instead makes some window managers' tool windows jump by the frame offset.
        following_ = true;
        window_->move(global - pressLocal_);
    }

    void Reset() {
        pressed_ = false;
        armed_ = false;
        following_ = false;
    }

    QPointer<QWidget> window_;
    bool pressed_ = false;
    bool armed_ = false;
    bool following_ = false;
    QPoint pressLocal_;
    QPoint pressGlobal_;
};

// DragTracker has no meta-object of its own, so findChild<DragTracker*> would take any child
// (a picture box's window) for one: the tracker is found by its name instead.
const QString kTrackerName = QStringLiteral("kobanto-window-drag");

DragTracker* ExistingTracker(QWidget* window) {
    return static_cast<DragTracker*>(
        window->findChild<QObject*>(kTrackerName, Qt::FindDirectChildrenOnly));
}

QWidget* TopLevel(HWND window) {
    QWidget* widget = qt::WidgetFromHwnd(window);
    return widget ? widget->window() : nullptr;
}

}  // namespace

void EnableWindowDrag(HWND window) {
    QWidget* widget = TopLevel(window);
    if (widget && !ExistingTracker(widget)) {
        new DragTracker(widget);
    }
}

void BeginWindowDrag(HWND window) {
    QWidget* widget = TopLevel(window);
    if (!widget) {
        return;
    }
    DragTracker* tracker = ExistingTracker(widget);
    if (!tracker) {
        tracker = new DragTracker(widget);
        tracker->SeedFromPointer();
    }
    tracker->Arm();
}

}  // namespace platform
