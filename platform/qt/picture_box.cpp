#include "platform/picture_box.h"

#include <QPainter>
#include <QWidget>

#include "platform/backend/events.h"
#include "platform/backend/surface_present.h"
#include "platform/backend/window.h"
#include "platform/qt/image_conversion.h"
#include "platform/qt/surface_window.h"
#include "platform/screen.h"

namespace platform {

// The child window: shows the persistent image, or only the back colour while AutoRedraw is off.
// It may outlive its PictureBox by a moment, hidden (see EndWindow), and the box may outlive it.
class PictureBoxWidget final : public qt::SurfaceWidget {
  public:
    explicit PictureBoxWidget(QWidget* parent) : qt::SurfaceWidget(parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!autoRedraw) {
            p.fillRect(rect(), qt::ToQColor(backColor));
            return;
        }
        // Nearest-neighbour: at a device pixel ratio of 2 or 3 each image pixel becomes a solid
        // square, lined up with the mask, which Qt scales by the same whole factor.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const Image& image = surface.image();
        p.drawImage(QRect(0, 0, image.width, image.height), qt::ToQImage(image));
    }
};

namespace qt {

SurfaceWidget* NewChildWidget(QWidget& parent) {
    auto* widget = new PictureBoxWidget(&parent);
    widget->setGeometry(0, 0, 0, 0);
    widget->raise();
    widget->show();
    return widget;
}

}  // namespace qt

}  // namespace platform
