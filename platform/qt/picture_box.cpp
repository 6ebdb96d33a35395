#include "platform/picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <utility>

#include "platform/backend/events.h"
#include "platform/backend/window.h"
#include "platform/qt/gdi_objects.h"
#include "platform/qt/image_conversion.h"
#include "platform/qt/mouse_codes.h"
#include "platform/qt/widget_registry.h"
#include "platform/screen.h"

namespace platform {

// The child window: repaints from the persistent image and turns Qt's mouse events into the
// box's. It may outlive its PictureBox by a moment (see ~PictureBox), and the box may outlive it.
class PictureBoxWidget final : public QWidget {
  public:
    explicit PictureBoxWidget(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_AlwaysShowToolTips);
        setAttribute(Qt::WA_OpaquePaintEvent);
        dc.image = &image;
        dc.changed = [this] { update(); };
        hdc = qt::RegisterDeviceContext(&dc);
    }

    ~PictureBoxWidget() override { qt::UnregisterDeviceContext(hdc); }

    QImage image{0, 0, QImage::Format_RGB32};
    QColor backColor{Qt::white};
    bool autoRedraw = false;
    qt::DrawingContext dc;
    DeviceContext hdc{};
    WindowHandle hwnd{};
    int dispatching = 0;  // depth of event handlers of the box now running

    void FitImage() {
        if (image.size() == size()) {
            return;
        }
        QImage fitted(size(), QImage::Format_RGB32);
        if (!fitted.isNull()) {
            fitted.fill(backColor);
            QPainter p(&fitted);
            p.drawImage(0, 0, image);
        }
        image = fitted;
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
        p.drawImage(QRect(QPoint(0, 0), image.size()), image);
    }

    void resizeEvent(QResizeEvent*) override { FitImage(); }

    void mousePressEvent(QMouseEvent* e) override { Deliver(backend::PointerAction::Press, e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // Qt delivers the second press of a double click as this event alone.
        Deliver(backend::PointerAction::DoublePress, e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override { Deliver(backend::PointerAction::Release, e); }

  private:
    // The handlers may destroy the box: this window then lives until they return.
    void Deliver(backend::PointerAction action, const QMouseEvent* e) {
        QPointer<PictureBoxWidget> alive(this);
        ++dispatching;
        qt::DeliverPointer(hwnd, action, e, *this);
        if (alive) {
            --dispatching;
        }
    }
};

namespace backend {

void PlaceChildWindow(WindowHandle window, const Rect& place) {
    if (auto* w = dynamic_cast<PictureBoxWidget*>(qt::WidgetFromHwnd(window))) {
        w->setGeometry(place.left, place.top, place.right - place.left, place.bottom - place.top);
        w->FitImage();
    }
}

void RaiseWindow(WindowHandle window) {
    if (QWidget* w = qt::WidgetFromHwnd(window)) {
        w->raise();
    }
}

void SetWindowTooltip(WindowHandle window, const std::string& text) {
    if (QWidget* w = qt::WidgetFromHwnd(window)) {
        w->setToolTip(QString::fromStdString(text));
    }
}

}  // namespace backend

struct PictureBox::Impl {
    QPointer<PictureBoxWidget> widget;
    WindowHandle hwnd{};
};

PictureBox::PictureBox(Form& parent) : impl_(std::make_unique<Impl>()) {
    QWidget* parentWidget = qt::WidgetFromHwnd(parent.hwnd());
    if (!parentWidget) {
        return;
    }
    auto* widget = new PictureBoxWidget(parentWidget);
    widget->setGeometry(0, 0, 0, 0);
    widget->raise();
    widget->show();
    impl_->widget = widget;
    impl_->hwnd = qt::RegisterWidget(widget);
    widget->hwnd = impl_->hwnd;
    backend::AttachEvents(impl_->hwnd, backend::EventsOf(*this));
}

PictureBox::~PictureBox() {
    backend::DetachEvents(impl_->hwnd);
    PictureBoxWidget* widget = impl_->widget;
    if (!widget) {
        return;
    }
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
    return impl_->widget ? impl_->widget->hdc : DeviceContext{};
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
        w->image.fill(w->backColor);
        w->update();
    }
}

void PictureBox::PaintPicture(const Image& picture, int x, int y) {
    PictureBoxWidget* w = impl_->widget;
    if (!w || !picture.WellFormed()) {
        return;
    }
    w->FitImage();
    const std::int64_t px = OffsetPixelsFromTwips(x, TwipsPerPixelX());
    const std::int64_t py = OffsetPixelsFromTwips(y, TwipsPerPixelY());
    // Entirely off the image: nothing to copy, and no far-off coordinates reach the painter.
    if (px >= w->image.width() || py >= w->image.height() || px + picture.width <= 0 ||
        py + picture.height <= 0) {
        return;
    }
    QPainter p(&w->image);
    p.setCompositionMode(QPainter::CompositionMode_Source);  // a plain copy
    if (w->dc.clipped) {
        p.setClipRegion(w->dc.clip);
    }
    p.drawImage(QPoint(static_cast<int>(px), static_cast<int>(py)), qt::ToQImage(picture));
    p.end();
    w->update();
}

PictureBoxSnapshot PictureBox::Snapshot() const {
    PictureBoxSnapshot snapshot;
    PictureBoxWidget* w = impl_->widget;
    if (!w) {
        return snapshot;
    }
    w->FitImage();
    snapshot.image.width = w->image.width();
    snapshot.image.height = w->image.height();
    snapshot.image.pixels.reserve(static_cast<std::size_t>(w->image.width()) * w->image.height());
    for (int y = 0; y < w->image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(w->image.constScanLine(y));
        for (int x = 0; x < w->image.width(); ++x) {
            snapshot.image.pixels.push_back(qt::FromQRgb(line[x]));
        }
    }
    const QRegion mask = w->mask();
    snapshot.shaped = !mask.isEmpty();
    for (const QRect& r : mask.intersected(w->rect())) {
        snapshot.shape.push_back({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    }
    return snapshot;
}

}  // namespace platform
