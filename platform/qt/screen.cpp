#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include "platform/backend/system.h"

namespace platform::backend {

ScreenFacts DescribeScreens() {
    ScreenFacts facts;
    // The height of a caption bar; Qt's style knows the title bar it would draw.
    const QStyle* style =
        qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    facts.captionHeight = style ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 19;
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect geometry = primary ? primary->geometry() : QRect(0, 0, 640, 480);
    facts.width = geometry.width();
    facts.height = geometry.height();
    if (primary) {
        facts.dpiX = primary->logicalDotsPerInchX();
        facts.dpiY = primary->logicalDotsPerInchY();
    }
    // The client height of a maximised window: the work area less one caption bar.
    facts.fullScreenClientHeight =
        (primary ? primary->availableGeometry().height() : 480) - facts.captionHeight;
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen == primary) {
            facts.primary = facts.screens.size();
        }
        const QRect g = screen->geometry();
        facts.screens.push_back({g.x(), g.y(), g.width(), g.height()});
    }
    // A Wayland compositor neither tells nor takes a top-level window's position.
    facts.topLevelPositionsKnown =
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    // Qt's drag distance adds both axes up; the runtime takes it along each (window_drag.cpp).
    facts.dragDistance = {QApplication::startDragDistance(), QApplication::startDragDistance()};
    return facts;
}

}  // namespace platform::backend
