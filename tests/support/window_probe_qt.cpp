#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

#include "platform/form.h"
#include "platform/qt/surface_window.h"
#include "tests/support/window_probe.h"

namespace probe {
namespace {

QWidget* Widget(platform::WindowHandle window) {
    return platform::qt::WidgetFromHwnd(window);
}

QWindow* Window(platform::WindowHandle window) {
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

bool WaitShown(platform::WindowHandle window) {
    QWidget* widget = Widget(window);
    return widget && QTest::qWaitForWindowExposed(widget);
}

bool WaitActive(platform::WindowHandle window) {
    QWidget* widget = Widget(window);
    return widget && QTest::qWaitForWindowActive(widget);
}

void Activate(platform::WindowHandle window) {
    if (QWidget* widget = Widget(window)) {
        widget->activateWindow();
    }
}

bool IsActive(platform::WindowHandle window) {
    QWidget* widget = Widget(window);
    return widget && widget->isActiveWindow();
}

platform::Image Shown(platform::WindowHandle window) {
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
void Press(platform::WindowHandle window, int x, int y, int button) {
    QTest::mousePress(Window(window), QtButton(button), {}, QPoint(x, y));
}

void Release(platform::WindowHandle window, int x, int y, int button) {
    QTest::mouseRelease(Window(window), QtButton(button), {}, QPoint(x, y));
}

void MoveTo(platform::WindowHandle window, int x, int y) {
    QTest::mouseMove(Window(window), QPoint(x, y));
}

void Click(platform::WindowHandle window, int x, int y, int button) {
    QTest::mouseClick(Window(window), QtButton(button), {}, QPoint(x, y));
}

void DoubleClick(platform::WindowHandle window, int x, int y) {
    QTest::mouseDClick(Window(window), Qt::LeftButton, {}, QPoint(x, y));
}

void KeyClick(platform::WindowHandle window, Key key) {
    QWidget* widget = Widget(window);
    if (!widget) {
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus && widget->isAncestorOf(focus) ? focus : widget;
    switch (key) {
        case Key::Return:
            QTest::keyClick(target, Qt::Key_Return);
            break;
        case Key::KeypadEnter:
            QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Key::Escape:
            QTest::keyClick(target, Qt::Key_Escape);
            break;
    }
}

std::string FocusedControlText() {
    const auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    return button ? button->text().toStdString() : std::string();
}

int DragStartDistance() {
    return QApplication::startDragDistance();
}

void RequestClose(platform::WindowHandle window) {
    if (QWidget* widget = Widget(window)) {
        QCloseEvent close;
        QCoreApplication::sendEvent(widget, &close);
    }
}

Point ScreenPosition(platform::WindowHandle window) {
    const QWindow* w = Window(window);
    return w ? Point{w->position().x(), w->position().y()} : Point{};
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    return QTest::qWaitFor(condition, timeoutMs);
}

void HandlePendingEvents() {
    QCoreApplication::processEvents();
    // A window that goes from inside its own handler is deleted later, as the loop returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::optional<std::string> ShownToolTip() {
    if (!QToolTip::isVisible()) {
        return std::nullopt;
    }
    return QToolTip::text().toStdString();
}

void HideToolTips() {
    QToolTip::hideText();
}

namespace {

void LookForMessageBox(
    std::function<void(const std::string& text, const std::string& caption)> seen, int triesLeft) {
    QTimer::singleShot(10, [seen = std::move(seen), triesLeft] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            const std::string text = box->text().toStdString();
            const std::string caption = box->windowTitle().toStdString();
            box->accept();
            seen(text, caption);
        } else if (triesLeft > 0) {
            LookForMessageBox(seen, triesLeft - 1);
        } else if (modal) {
            modal->close();
        }
    });
}

}  // namespace

void AnswerMessageBox(
    std::function<void(const std::string& text, const std::string& caption)> seen) {
    LookForMessageBox(std::move(seen), 200);
}

namespace {

void LookUntil(std::function<bool()> ready, std::function<void()> step, int triesLeft) {
    QTimer::singleShot(10, [ready = std::move(ready), step = std::move(step), triesLeft] {
        if (!ready || ready() || triesLeft == 0) {
            step();
        } else {
            LookUntil(ready, step, triesLeft - 1);
        }
    });
}

QMenu* Menu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

}  // namespace

void RunWhen(std::function<bool()> ready, std::function<void()> step) {
    LookUntil(std::move(ready), std::move(step), 200);
}

void Pause(int ms) {
    QTest::qWait(ms);
}

void SetPointer(Point screen) {
    QCursor::setPos(screen.x, screen.y);
}

std::optional<ShownMenu> OpenMenu() {
    QMenu* menu = Menu();
    if (!menu || !menu->isVisible()) {
        return std::nullopt;
    }
    ShownMenu shown;
    shown.position = {menu->pos().x(), menu->pos().y()};
    for (QAction* a : menu->actions()) {
        shown.items.push_back(
            {a->objectName().toStdString(), a->text().toStdString(), a->isSeparator()});
    }
    return shown;
}

void ClickMenuItem(int index, int button) {
    QMenu* menu = Menu();
    if (!menu || index < 0 || index >= menu->actions().size()) {
        return;
    }
    const QPoint at = menu->actionGeometry(menu->actions().at(index)).center();
    QTest::mousePress(menu, QtButton(button), {}, at);
    QTest::mouseRelease(menu, QtButton(button), {}, at);
    QCoreApplication::processEvents();
}

void DismissMenu() {
    if (QMenu* menu = Menu()) {
        menu->close();
    }
}

}  // namespace probe
