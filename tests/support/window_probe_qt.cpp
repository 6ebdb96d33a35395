#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/form.h"
#include "platform/qt/widget_registry.h"
#include "tests/support/window_probe.h"

namespace probe {
namespace {

QWidget* Widget(platform::HWND window) {
    return platform::qt::WidgetFromHwnd(window);
}

QWindow* Window(platform::HWND window) {
    QWidget* widget = Widget(window);
    return widget ? widget->windowHandle() : nullptr;
}

Qt::MouseButton QtButton(int button) {
    switch (button) {
        case platform::vbRightButton:
            return Qt::RightButton;
        case platform::vbMiddleButton:
            return Qt::MiddleButton;
        default:
            return Qt::LeftButton;
    }
}

}  // namespace

bool WaitShown(platform::HWND window) {
    QWidget* widget = Widget(window);
    return widget && QTest::qWaitForWindowExposed(widget);
}

bool WaitActive(platform::HWND window) {
    QWidget* widget = Widget(window);
    return widget && QTest::qWaitForWindowActive(widget);
}

void Activate(platform::HWND window) {
    if (QWidget* widget = Widget(window)) {
        widget->activateWindow();
    }
}

bool IsActive(platform::HWND window) {
    QWidget* widget = Widget(window);
    return widget && widget->isActiveWindow();
}

platform::Image Shown(platform::HWND window) {
    platform::Image image;
    QWidget* widget = Widget(window);
    if (!widget) {
        return image;
    }
    const QImage shot = widget->grab().toImage();
    image.width = shot.width();
    image.height = shot.height();
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb c = shot.pixel(x, y);
            image.pixels.push_back(platform::Rgb(qRed(c), qGreen(c), qBlue(c)));
        }
    }
    return image;
}

// The window overloads of QTest: the events go through Qt's hit-testing, masks included.
void Press(platform::HWND window, int x, int y, int button) {
    QTest::mousePress(Window(window), QtButton(button), {}, QPoint(x, y));
}

void Release(platform::HWND window, int x, int y, int button) {
    QTest::mouseRelease(Window(window), QtButton(button), {}, QPoint(x, y));
}

void MoveTo(platform::HWND window, int x, int y) {
    QTest::mouseMove(Window(window), QPoint(x, y));
}

void Click(platform::HWND window, int x, int y, int button) {
    QTest::mouseClick(Window(window), QtButton(button), {}, QPoint(x, y));
}

void DoubleClick(platform::HWND window, int x, int y) {
    QTest::mouseDClick(Window(window), Qt::LeftButton, {}, QPoint(x, y));
}

void RequestClose(platform::HWND window) {
    if (QWidget* widget = Widget(window)) {
        QCloseEvent close;
        QCoreApplication::sendEvent(widget, &close);
    }
}

Point ScreenPosition(platform::HWND window) {
    const QWindow* w = Window(window);
    return w ? Point{w->position().x(), w->position().y()} : Point{};
}

}  // namespace probe
