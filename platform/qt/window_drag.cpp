#include "platform/window_drag.h"

#include "platform/qt/window_drag.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <optional>

#include "platform/qt/surface_window.h"
#include "platform/qt/x11_window.h"

namespace platform {
namespace {

// The window system's own move, measured from the pointer at `from` (where the system lets the
// program say so), or false where there is none to be had.
bool StartSystemMove(QWindow* window, const QPoint& from) {
    if (!window) {
        return false;
    }
    if (qt::OnX11()) {
        // Qt's own startSystemMove() on X11 gives the window manager the pointer's position
        // inside the window where the request wants it on the screen, and the window jumps by
        // its own position when the move starts.
        return qt::StartX11Move(window, from);
    }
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

QWidget* TopLevel(WindowHandle window) {
    QWidget* widget = qt::WidgetFromHwnd(window);
    return widget ? widget->window() : nullptr;
}

}  // namespace

void qt::TrackWindowDrag(QWidget* window) {
    if (!ExistingTracker(window)) {
        new DragTracker(window);
    }
}

bool LeftButtonHeld() {
    // The window manager's move holds the pointer, and the release never reaches the program:
    // Qt's own record of the buttons would still have the left one down afterwards.
    if (const std::optional<bool> held = qt::X11LeftButtonHeld()) {
        return *held;
    }
    return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
}

void BeginWindowDrag(WindowHandle window) {
    // Every form's window has its tracker from the start (qt/form.cpp).
    QWidget* widget = TopLevel(window);
    if (DragTracker* tracker = widget ? ExistingTracker(widget) : nullptr) {
        tracker->Arm();
    }
}

}  // namespace platform
