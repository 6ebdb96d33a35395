#include "platform/screen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include <cmath>

namespace platform {
namespace {

struct Metrics {
    int twipsPerPixelX = 15;
    int twipsPerPixelY = 15;
};

int TwipsFromDpi(qreal dpi) {
    if (!(dpi > 0)) {
        return 15;
    }
    const int twips = static_cast<int>(std::lround(1440.0 / dpi));
    return twips > 0 ? twips : 1;
}

const Metrics& TheMetrics() {
    static const Metrics metrics = [] {
        Metrics m;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            m.twipsPerPixelX = TwipsFromDpi(screen->logicalDotsPerInchX());
            m.twipsPerPixelY = TwipsFromDpi(screen->logicalDotsPerInchY());
        }
        return m;
    }();
    return metrics;
}

QRect PrimaryGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 640, 480);
}

}  // namespace

int TwipsPerPixelX() {
    return TheMetrics().twipsPerPixelX;
}
int TwipsPerPixelY() {
    return TheMetrics().twipsPerPixelY;
}

int ScreenWidthTwips() {
    return PrimaryGeometry().width() * TwipsPerPixelX();
}
int GetSystemMetrics(SystemMetric metric) {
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
            return available - GetSystemMetrics(SystemMetric::CaptionHeight);
        }
    }
    return 0;
}

std::vector<ScreenRect> ScreenRects() {
    std::vector<ScreenRect> rects;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        rects.push_back({g.x(), g.y(), g.width(), g.height()});
    }
    return rects;
}

}  // namespace platform
