// A form's and a picture box's windows on Qt: made, found and ended alike.

#include "platform/qt/surface_window.h"

#include "platform/qt/widget_registry.h"

namespace platform {

// Reported gone here, while the surface is still whole: the widget reports its own end only
// after its subclasses, this one among them, have been destroyed.
qt::SurfaceWindow::~SurfaceWindow() {
    qt::ForgetWidget(&widget_);
}

namespace backend {

WindowHandle MakeWindow(WindowHandle parent, const std::string& caption) {
    qt::SurfaceWindow* window = nullptr;
    if (parent == WindowHandle{}) {
        window = qt::NewFormWidget(caption);
    } else if (QWidget* parentWidget = qt::WidgetFromHwnd(parent)) {
        window = qt::NewChildWidget(*parentWidget);
    }
    if (!window) {
        return {};
    }
    window->hwnd = qt::RegisterWidget(&window->widget());
    WindowMade(window->hwnd, window);
    return window->hwnd;
}

void EndWindow(WindowHandle window) {
    QWidget* widget = qt::WidgetFromHwnd(window);
    if (!widget || widget->isWindow()) {
        delete widget;
        return;
    }
    // A child window's handle goes now, the widget itself once Qt has finished the event it may
    // still be handing it (Qt reads a press's receiver again after its handler has run, for the
    // context menu) or with its parent.
    widget->hide();
    qt::ForgetWidget(widget);
    widget->deleteLater();
}

}  // namespace backend
}  // namespace platform
