#include "platform/picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <utility>

#include "platform/backend/surface_present.h"
#include "platform/qt/image_conversion.h"
#include "platform/qt/mouse_codes.h"
#include "platform/qt/widget_registry.h"
#include "platform/screen.h"

namespace platform {

// The child window: repaints from the persistent image and turns Qt's mouse events into the
// box's. It may outlive its PictureBox by a moment (see ~PictureBox), and the box may outlive it.
class PictureBoxWidget final : public QWidget {
  public:
    PictureBoxWidget(QWidget* parent, PictureBox* box) : QWidget(parent), owner(box) {
        setAttribute(Qt::WA_AlwaysShowToolTips);
        setAttribute(Qt::WA_OpaquePaintEvent);
        surface.present = [this] { update(); };
    }

    PictureBox* owner;
    backend::PixelSurface surface;
    QColor backColor{Qt::white};
    bool autoRedraw = false;
    int dispatching = 0;  // depth of event handlers of the box now running

    void FitImage() { surface.Fit(width(), height(), qt::FromQRgb(backColor.rgb())); }

    bool Shows(const QPoint& p) const {
        return rect().contains(p) && (mask().isEmpty() || mask().contains(p));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!autoRedraw) {
            p.fillRect(rect(), backColor);
            return;
        }
        // Nearest-neighbour: at a device pixel ratio of 2 or 3 each image pixel becomes a solid
        // square, lined up with the mask, which Qt scales by the same whole factor.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const Image& image = surface.image();
        p.drawImage(QRect(0, 0, image.width, image.height), qt::ToQImage(image));
    }

    void resizeEvent(QResizeEvent*) override { FitImage(); }

    void mousePressEvent(QMouseEvent* e) override {
        clickTaken_ = false;
        Down(e);
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // Qt delivers the second press of a double click as this event alone. That press raises
        // DblClick, and its release no second Click: a view that counts clicks counts one.
        const bool left = e->button() == Qt::LeftButton;
        clickTaken_ = left;
        QPointer<PictureBoxWidget> alive(this);
        Down(e);
        if (left && alive) {
            Dispatch(&PictureBox::OnDblClick);
        }
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || std::exchange(clickTaken_, false)) {
            return;
        }
        if (Shows(e->position().toPoint())) {
            Dispatch(&PictureBox::OnClick);
        }
    }

  private:
    // Runs one of the box's plain handlers; false when the box or this window went meanwhile.
    bool Dispatch(std::function<void()> PictureBox::*handler) {
        if (!owner || !(owner->*handler)) {
            return owner != nullptr;
        }
        const std::function<void()> run = owner->*handler;  // the handler may replace itself
        QPointer<PictureBoxWidget> alive(this);
        ++dispatching;
        run();
        if (!alive) {
            return false;
        }
        --dispatching;
        return owner != nullptr;
    }

    void Down(QMouseEvent* e) {
        if (!owner || !owner->OnMouseDown) {
            return;
        }
        const auto run = owner->OnMouseDown;
        const QPoint p = e->position().toPoint();
        QPointer<PictureBoxWidget> alive(this);
        ++dispatching;
        run(qt::ButtonCode(e->button()), qt::ShiftCode(e->modifiers()), p.x() * TwipsPerPixelX(),
            p.y() * TwipsPerPixelY());
        if (alive) {
            --dispatching;
        }
    }

    bool clickTaken_ = false;  // the press being released raised DblClick instead
};

struct PictureBox::Impl {
    QPointer<PictureBoxWidget> widget;
    WindowHandle hwnd{};
};

PictureBox::PictureBox(Form& parent) : impl_(std::make_unique<Impl>()) {
    QWidget* parentWidget = qt::WidgetFromHwnd(parent.hwnd());
    if (!parentWidget) {
        return;
    }
    auto* widget = new PictureBoxWidget(parentWidget, this);
    widget->setGeometry(0, 0, 0, 0);
    widget->raise();
    widget->show();
    impl_->widget = widget;
    impl_->hwnd = qt::RegisterWidget(widget);
}

PictureBox::~PictureBox() {
    PictureBoxWidget* widget = impl_->widget;
    if (!widget) {
        return;
    }
    widget->owner = nullptr;
    if (widget->dispatching > 0) {
        // Gone from inside one of its own event handlers: the window must outlive that handler.
        widget->hide();
        widget->deleteLater();
    } else {
        delete widget;
    }
}

WindowHandle PictureBox::hwnd() const {
    return impl_->hwnd;
}

DeviceContext PictureBox::hdc() const {
    return impl_->widget ? impl_->widget->surface.hdc() : DeviceContext{};
}

std::string PictureBox::ToolTipText() const {
    return impl_->widget ? impl_->widget->toolTip().toStdString() : std::string();
}

void PictureBox::SetToolTipText(const std::string& text) {
    if (impl_->widget) {
        impl_->widget->setToolTip(QString::fromStdString(text));
    }
}

int PictureBox::Left() const {
    return impl_->widget ? impl_->widget->x() * TwipsPerPixelX() : 0;
}
int PictureBox::Top() const {
    return impl_->widget ? impl_->widget->y() * TwipsPerPixelY() : 0;
}
int PictureBox::Width() const {
    return impl_->widget ? impl_->widget->width() * TwipsPerPixelX() : 0;
}
int PictureBox::Height() const {
    return impl_->widget ? impl_->widget->height() * TwipsPerPixelY() : 0;
}

void PictureBox::Move(int left, int top, int width, int height) {
    if (PictureBoxWidget* w = impl_->widget) {
        w->setGeometry(OffsetPixelsFromTwips(left, TwipsPerPixelX()),
                       OffsetPixelsFromTwips(top, TwipsPerPixelY()),
                       SidePixelsFromTwips(width, TwipsPerPixelX()),
                       SidePixelsFromTwips(height, TwipsPerPixelY()));
        w->FitImage();
    }
}

bool PictureBox::AutoRedraw() const {
    return impl_->widget && impl_->widget->autoRedraw;
}

void PictureBox::SetAutoRedraw(bool on) {
    if (PictureBoxWidget* w = impl_->widget) {
        w->autoRedraw = on;
        w->update();
    }
}

Color PictureBox::BackColor() const {
    return impl_->widget ? qt::FromQRgb(impl_->widget->backColor.rgb()) : 0;
}

void PictureBox::SetBackColor(Color colour) {
    if (PictureBoxWidget* w = impl_->widget) {
        w->backColor = qt::ToQColor(colour);
        w->update();
    }
}

void PictureBox::Cls() {
    if (PictureBoxWidget* w = impl_->widget) {
        w->FitImage();
        w->surface.Fill(qt::FromQRgb(w->backColor.rgb()));
        w->update();
    }
}

void PictureBox::PaintPicture(const Image& picture, int x, int y) {
    PictureBoxWidget* w = impl_->widget;
    if (!w || !picture.WellFormed()) {
        return;
    }
    w->FitImage();
    w->surface.Paint(picture, OffsetPixelsFromTwips(x, TwipsPerPixelX()),
                     OffsetPixelsFromTwips(y, TwipsPerPixelY()));
    w->update();
}

void PictureBox::ZOrder() {
    if (impl_->widget) {
        impl_->widget->raise();
    }
}

PictureBoxSnapshot PictureBox::Snapshot() const {
    PictureBoxSnapshot snapshot;
    PictureBoxWidget* w = impl_->widget;
    if (!w) {
        return snapshot;
    }
    w->FitImage();
    snapshot.image = w->surface.image();
    const QRegion mask = w->mask();
    snapshot.shaped = !mask.isEmpty();
    for (const QRect& r : mask.intersected(w->rect())) {
        snapshot.shape.push_back({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    }
    return snapshot;
}

}  // namespace platform
