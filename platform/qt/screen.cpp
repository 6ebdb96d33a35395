#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include "platform/backend/system.h"

namespace platform::backend {
namespace {

QRect PrimaryGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 640, 480);
}

}  // namespace

ScreenDpi PrimaryScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return {};
    }
    return {screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

int SystemMetricPixels(SystemMetric metric) {
    switch (metric) {
        case SystemMetric::ScreenWidth:
            return PrimaryGeometry().width();
        case SystemMetric::ScreenHeight:
            return PrimaryGeometry().height();
        case SystemMetric::CaptionHeight: {
            // The height of a caption bar; Qt's style knows the title bar it would draw.
            const QStyle* style = qobject_cast<QApplication*>(QCoreApplication::instance())
                                      ? QApplication::style()
                                      : nullptr;
            return style ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 19;
        }
        case SystemMetric::FullScreenClientHeight: {
            // The client height of a maximised window: the work area less one caption bar.
            const QScreen* screen = QGuiApplication::primaryScreen();
            const int available = screen ? screen->availableGeometry().height() : 480;
            return available - SystemMetricPixels(SystemMetric::CaptionHeight);
        }
    }
    return 0;
}

std::vector<ScreenRect> AttachedScreens() {
    std::vector<ScreenRect> rects;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        rects.push_back({g.x(), g.y(), g.width(), g.height()});
    }
    return rects;
}

}  // namespace platform::backend
