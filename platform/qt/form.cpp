#include "platform/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QIcon>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <optional>

#include "platform/backend/events.h"
#include "platform/backend/surface_present.h"
#include "platform/backend/window.h"
#include "platform/qt/image_conversion.h"
#include "platform/qt/surface_window.h"
#include "platform/qt/x11_window.h"
#include "platform/screen.h"

namespace platform {

// The window itself: paints the persistent surface and turns Qt's events into the form's.
class FormWidget final : public qt::SurfaceWidget {
  public:
    explicit FormWidget(const std::string& caption) : qt::SurfaceWidget(nullptr) {
        setAttribute(Qt::WA_QuitOnClose, false);
        look.caption = caption;
        setObjectName(QString::fromStdString(caption));
        ApplyLook({.frame = true, .caption = true});
    }

    QEventLoop* modalLoop = nullptr;  // the loop showing the window modally, if any
    bool offTaskbar = false;          // no taskbar button and no pager entry
    bool noMinimize = false;          // a dialog: no minimize button, and not to be iconified
    backend::WindowLook look;

    // Shows what has changed of `look`.
    void ApplyLook(const backend::LookChanges& changed);

  protected:
    void moveEvent(QMoveEvent*) override {
        if (isWindow()) {
            backend::DeliverMoved(hwnd);
        }
    }

    void showEvent(QShowEvent*) override {
        if (offTaskbar) {
            qt::X11KeepOffTaskbar(windowHandle());  // not mapped yet: it is, right after this
        }
        awaitingActivation_ = true;
        backend::DeliverFramed(hwnd);
    }

    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::WindowStateChange && noMinimize && isMinimized()) {
            // Some window managers offer to iconify every dialog whatever its hints ask for
            // (openbox: "dont let mwm hints kill any buttons"), and iconify its owner, the table
            // with no taskbar button, along with it. Both come straight back.
            QMetaObject::invokeMethod(
                this, [this] { setWindowState(windowState() & ~Qt::WindowMinimized); },
                Qt::QueuedConnection);
        }
    }

    bool event(QEvent* e) override {
        if (e->type() == QEvent::WindowActivate && awaitingActivation_) {
            awaitingActivation_ = false;
            backend::DeliverFramed(hwnd);  // by then the window manager has framed it
        }
        return QWidget::event(e);
    }

    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
            backend::DeliverDefaultKey(hwnd)) {
            return;
        }
        e->ignore();  // Esc and every other key: nothing
    }

    void closeEvent(QCloseEvent* e) override {
        // The window system asks to close: the form decides, through its own close handling.
        e->ignore();
        backend::DeliverCloseRequest(hwnd);
    }

  private:
    bool awaitingActivation_ = false;
};

namespace {

FormWidget* FormWidgetOf(WindowHandle window) {
    return dynamic_cast<FormWidget*>(qt::WidgetFromHwnd(window));
}

// Where a borderless window stands. Under a reparenting X11 window manager Qt's record of it is
// at times the position inside the manager's frame, so the X server is asked where it is.
QPoint BorderlessOrigin(QWidget* w) {
    if (w->isVisible()) {
        if (const std::optional<QPoint> origin = qt::X11ClientOrigin(w->windowHandle())) {
            return *origin;
        }
    }
    return w->geometry().topLeft();
}

}  // namespace

void FormWidget::ApplyLook(const backend::LookChanges& changed) {
    if (changed.caption) {
        setWindowTitle(QString::fromStdString(look.caption));
    }
    if (changed.icon && look.icon.WellFormed()) {
        setWindowIcon(QIcon(QPixmap::fromImage(qt::ToQImage(look.icon))));
    }
    if (!changed.frame) {
        return;
    }
    const bool wasVisible = isVisible();
    Qt::WindowFlags flags;
    if (look.border == BorderStyle::None) {
        flags = Qt::FramelessWindowHint | (look.showInTaskbar ? Qt::Window : Qt::Tool);
    } else {
        flags = (look.showInTaskbar ? Qt::Dialog : Qt::Tool) | Qt::CustomizeWindowHint |
                Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    }
    if (look.topMost) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    const QPoint where = pos();
    offTaskbar = !look.showInTaskbar;
    noMinimize = look.border == BorderStyle::FixedDialog;
    setWindowFlags(flags);
    move(where);
    if (wasVisible) {
        show();
    }
}

namespace qt {

SurfaceWidget* NewFormWidget(const std::string& caption) {
    return new FormWidget(caption);
}

}  // namespace qt

namespace backend {

Rect WindowFrame(WindowHandle window) {
    QWidget* w = qt::WidgetFromHwnd(window);
    if (!w) {
        return {};
    }
    const FormWidget* form = dynamic_cast<FormWidget*>(w);
    if (!form) {
        const QRect r = w->geometry();
        return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    }
    const QRect frame = w->frameGeometry();
    const QPoint origin =
        form->look.border == BorderStyle::None ? BorderlessOrigin(w) : frame.topLeft();
    return {origin.x(), origin.y(), origin.x() + frame.width(), origin.y() + frame.height()};
}

void PlaceWindow(WindowHandle window, const WindowPlace& place) {
    qt::SurfaceWidget* w = qt::WidgetFromHwnd(window);
    if (!w) {
        return;
    }
    FormWidget* form = dynamic_cast<FormWidget*>(w);
    if (!form) {
        // A child window: its whole rectangle in one step.
        const QRect was = w->geometry();
        w->setGeometry(place.origin ? place.origin->x : was.x(),
                       place.origin ? place.origin->y : was.y(),
                       place.clientSize ? place.clientSize->width : was.width(),
                       place.clientSize ? place.clientSize->height : was.height());
        w->FitSurface();
        if (place.toTop) {
            w->raise();
        }
        return;
    }
    if (place.clientSize) {
        if (form->look.border == BorderStyle::FixedDialog) {
            form->setFixedSize(place.clientSize->width, place.clientSize->height);
        } else {
            form->resize(place.clientSize->width, place.clientSize->height);
        }
        form->FitSurface();
    }
    if (place.origin) {
        form->move(place.origin->x, place.origin->y);
    }
}

void SetWindowLook(WindowHandle window, const WindowLook& look, const LookChanges& changed) {
    QWidget* widget = qt::WidgetFromHwnd(window);
    if (widget && changed.tooltip) {
        widget->setToolTip(QString::fromStdString(look.tooltip));
    }
    if (auto* form = dynamic_cast<FormWidget*>(widget)) {  // a child window has only a tooltip
        form->look = look;
        form->ApplyLook(changed);
    }
}

void RunModal(WindowHandle window, WindowHandle owner, const std::function<bool()>& show) {
    const QPointer<FormWidget> widget = FormWidgetOf(window);
    if (!widget) {
        return;
    }
    widget->setWindowModality(Qt::ApplicationModal);
    if (QWidget* ownerWidget = qt::WidgetFromHwnd(owner)) {
        widget->winId();
        widget->windowHandle()->setTransientParent(ownerWidget->windowHandle());
    }
    const bool run = show();
    widget->activateWindow();
    QEventLoop loop;
    widget->modalLoop = &loop;
    if (run) {
        loop.exec(QEventLoop::DialogExec);
    }
    if (widget) {
        widget->modalLoop = nullptr;
    }
}

void EndModal(WindowHandle window) {
    FormWidget* widget = FormWidgetOf(window);
    if (widget && widget->modalLoop) {
        widget->modalLoop->quit();
        widget->modalLoop = nullptr;
    }
}

void SetWindowShown(WindowHandle window, bool shown) {
    if (QWidget* w = qt::WidgetFromHwnd(window)) {
        if (shown) {
            w->show();
        } else {
            w->hide();
        }
    }
}

}  // namespace backend

}  // namespace platform
