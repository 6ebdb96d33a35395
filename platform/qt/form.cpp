#include "platform/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>

#include "platform/backend/surface_present.h"
#include "platform/loaded_forms.h"
#include "platform/qt/image_conversion.h"
#include "platform/qt/mouse_codes.h"
#include "platform/qt/widget_registry.h"
#include "platform/qt/x11_window.h"
#include "platform/screen.h"

namespace platform {

// The window itself: paints the persistent surface and turns Qt's events into the form's.
class FormWidget final : public QWidget {
  public:
    explicit FormWidget(Form& form) : form_(form) {
        setAttribute(Qt::WA_AlwaysShowToolTips);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_QuitOnClose, false);
    }

    backend::PixelSurface surface;
    QColor backColor{Qt::white};
    bool offTaskbar = false;  // no taskbar button and no pager entry
    bool noMinimize = false;  // a dialog: no minimize button, and not to be iconified
    // Runs when the window is shown and when it is first activated after that: by then the
    // window system has put its frame around it.
    std::function<void()> onFramed;

    Color BackColour() const { return qt::FromQRgb(backColor.rgb()); }
    void FitSurface() { surface.Fit(width(), height(), BackColour()); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Nearest-neighbour: on a high-DPI screen each surface pixel becomes a solid square.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.fillRect(rect(), backColor);
        p.drawImage(QPoint(0, 0), qt::ToQImage(surface.image()));
    }

    void resizeEvent(QResizeEvent*) override { FitSurface(); }

    void moveEvent(QMoveEvent*) override {
        if (isWindow() && form_.OnMoved) {
            form_.OnMoved();
        }
    }

    void showEvent(QShowEvent*) override {
        if (offTaskbar) {
            qt::X11KeepOffTaskbar(windowHandle());  // not mapped yet: it is, right after this
        }
        awaitingActivation_ = true;
        if (onFramed) {
            onFramed();
        }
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
            if (onFramed) {
                onFramed();
            }
        }
        return QWidget::event(e);
    }

    void mousePressEvent(QMouseEvent* e) override { Down(e); }

    void mouseDoubleClickEvent(QMouseEvent* e) override {
        Down(e);
        if (e->button() == Qt::LeftButton && form_.OnDblClick) {
            form_.OnDblClick();
        }
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) &&
            form_.OnClick) {
            form_.OnClick();
        }
    }

    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && form_.OnDefaultKey) {
            form_.OnDefaultKey();
            return;
        }
        e->ignore();  // Esc and every other key: nothing
    }

    void closeEvent(QCloseEvent* e) override {
        // The window system asks to close: the form decides, through its own close handling.
        e->ignore();
        form_.Close();
    }

  private:
    void Down(QMouseEvent* e) {
        if (form_.OnMouseDown) {
            const QPoint p = e->position().toPoint();
            form_.OnMouseDown(qt::ButtonCode(e->button()), qt::ShiftCode(e->modifiers()),
                              p.x() * TwipsPerPixelX(), p.y() * TwipsPerPixelY());
        }
    }

    Form& form_;
    bool awaitingActivation_ = false;
};

struct Form::Impl {
    QPointer<FormWidget> widget;
    WindowHandle hwnd{};
    BorderStyle border = BorderStyle::None;
    bool showInTaskbar = true;
    bool topMost = false;
    QEventLoop* modalLoop = nullptr;
    // Centred before the window system's frame was known: centre again once it is.
    bool centreWhenFramed = false;
    QSize centredOuterSize;

    void ApplyFlags() {
        const bool wasVisible = widget->isVisible();
        Qt::WindowFlags flags;
        if (border == BorderStyle::None) {
            flags = Qt::FramelessWindowHint | (showInTaskbar ? Qt::Window : Qt::Tool);
        } else {
            flags = (showInTaskbar ? Qt::Dialog : Qt::Tool) | Qt::CustomizeWindowHint |
                    Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                    Qt::MSWindowsFixedSizeDialogHint;
        }
        if (topMost) {
            flags |= Qt::WindowStaysOnTopHint;
        }
        const QPoint pos = widget->pos();
        widget->offTaskbar = !showInTaskbar;
        widget->noMinimize = border == BorderStyle::FixedDialog;
        widget->setWindowFlags(flags);
        widget->move(pos);
        if (wasVisible) {
            widget->show();
        }
    }
};

Form::Form(std::string name) : name_(std::move(name)), impl_(std::make_unique<Impl>()) {
    impl_->widget = new FormWidget(*this);
    impl_->widget->setWindowTitle(QString::fromStdString(name_));
    impl_->widget->setObjectName(QString::fromStdString(name_));
    impl_->hwnd = qt::RegisterWidget(impl_->widget);
    impl_->widget->onFramed = [this] {
        if (impl_->centreWhenFramed &&
            impl_->widget->frameGeometry().size() != impl_->centredOuterSize) {
            CenterOnScreen();
        }
    };
    impl_->ApplyFlags();
    AddLoadedForm(this);
}

Form::~Form() {
    RemoveLoadedForm(this);
    if (impl_->modalLoop) {
        impl_->modalLoop->quit();
    }
    delete impl_->widget.data();
}

WindowHandle Form::hwnd() const {
    return impl_->hwnd;
}

void Form::SetCaption(const std::string& caption) {
    impl_->widget->setWindowTitle(QString::fromStdString(caption));
}

std::string Form::Caption() const {
    return impl_->widget->windowTitle().toStdString();
}

void Form::SetBorderStyle(BorderStyle style) {
    impl_->border = style;
    impl_->ApplyFlags();
}

void Form::SetShowInTaskbar(bool shown) {
    impl_->showInTaskbar = shown;
    impl_->ApplyFlags();
}

void Form::SetTopMost(bool topMost) {
    impl_->topMost = topMost;
    impl_->ApplyFlags();
}

void Form::SetBackColor(Color colour) {
    impl_->widget->backColor = qt::ToQColor(colour);
    impl_->widget->update();
}

void Form::SetIcon(const Image& icon) {
    impl_->widget->setWindowIcon(QIcon(QPixmap::fromImage(qt::ToQImage(icon))));
}

// Where a borderless window stands. Under a reparenting X11 window manager Qt's record of it is
// at times the position inside the manager's frame, so the X server is asked where it is.
static QPoint BorderlessOrigin(QWidget* w) {
    if (w->isVisible()) {
        if (const std::optional<QPoint> origin = qt::X11ClientOrigin(w->windowHandle())) {
            return *origin;
        }
    }
    return w->geometry().topLeft();
}

int Form::Left() const {
    QWidget* w = impl_->widget;
    const int x =
        impl_->border == BorderStyle::None ? BorderlessOrigin(w).x() : w->frameGeometry().x();
    return x * TwipsPerPixelX();
}

int Form::Top() const {
    QWidget* w = impl_->widget;
    const int y =
        impl_->border == BorderStyle::None ? BorderlessOrigin(w).y() : w->frameGeometry().y();
    return y * TwipsPerPixelY();
}

int Form::Width() const {
    return impl_->widget->frameGeometry().width() * TwipsPerPixelX();
}
int Form::Height() const {
    return impl_->widget->frameGeometry().height() * TwipsPerPixelY();
}

void Form::Move(int left, int top) {
    impl_->centreWhenFramed = false;
    impl_->widget->move(PixelsFromTwips(left, TwipsPerPixelX()),
                        PixelsFromTwips(top, TwipsPerPixelY()));
}

void Form::Resize(int width, int height) {
    // A borderless window is all client area; a dialog's frame comes from the window system,
    // so its outer size is taken as its client size until the frame is known.
    SetClientSize(width, height);
}

void Form::SetClientSize(int width, int height) {
    const QSize size(PixelsFromTwips(width, TwipsPerPixelX()),
                     PixelsFromTwips(height, TwipsPerPixelY()));
    if (impl_->border == BorderStyle::FixedDialog) {
        impl_->widget->setFixedSize(size);
    } else {
        impl_->widget->resize(size);
    }
    impl_->widget->FitSurface();
}

void Form::CenterOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect area = screen->geometry();
    QWidget* w = impl_->widget;
    const QSize outer = w->frameGeometry().size();
    w->move(area.x() + (area.width() - outer.width()) / 2,
            area.y() + (area.height() - outer.height()) / 2);
    // A window not shown yet has no frame: its outer size is its client size until it has one.
    impl_->centreWhenFramed = true;
    impl_->centredOuterSize = outer;
}

void Form::Cls() {
    impl_->widget->surface.Fill(impl_->widget->BackColour());
    impl_->widget->update();
}

void Form::Line(int x1, int y1, int x2, int y2, Color colour, bool box) {
    FormWidget* w = impl_->widget;
    w->FitSurface();
    const int px1 = PixelsFromTwips(x1, TwipsPerPixelX());
    const int py1 = PixelsFromTwips(y1, TwipsPerPixelY());
    const int px2 = PixelsFromTwips(x2, TwipsPerPixelX());
    const int py2 = PixelsFromTwips(y2, TwipsPerPixelY());
    if (box) {
        // Both corners belong to the outline: (0,0)-(31,31) draws rows and columns 0 and 31.
        w->surface.Outline({std::min(px1, px2), std::min(py1, py2), std::max(px1, px2) + 1,
                            std::max(py1, py2) + 1},
                           colour);
    } else {
        w->surface.DrawLine(px1, py1, px2, py2, colour);
    }
    w->update();
}

void Form::ShowWindowNow() {
    impl_->widget->show();
}

bool Form::Visible() const {
    return impl_->widget->isVisible();
}

void Form::ShowModal(const Form* owner) {
    impl_->widget->setWindowModality(Qt::ApplicationModal);
    if (owner && owner != this) {
        impl_->widget->winId();
        impl_->widget->windowHandle()->setTransientParent(owner->impl_->widget->windowHandle());
    }
    Show();
    impl_->widget->activateWindow();
    QEventLoop loop;
    impl_->modalLoop = &loop;
    if (loaded_) {
        loop.exec(QEventLoop::DialogExec);
    }
    impl_->modalLoop = nullptr;
}

void Form::HideUnloaded() {
    impl_->widget->hide();
    if (impl_->modalLoop) {
        impl_->modalLoop->quit();
    }
}

}  // namespace platform
