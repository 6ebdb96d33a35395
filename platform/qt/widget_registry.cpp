#include "platform/qt/widget_registry.h"

#include <QObject>

#include <unordered_map>

#include "platform/backend/window.h"
#include "platform/handle_table.h"

namespace platform::qt {
namespace {

struct Registry {
    HandleTable<WindowHandle, QWidget*> widgets{
        0x100};  // never small numbers: 0 and 1 stay distinct
    std::unordered_map<const QWidget*, WindowHandle> handles;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

WindowHandle RegisterWidget(QWidget* widget) {
    Registry& r = TheRegistry();
    if (const auto it = r.handles.find(widget); it != r.handles.end()) {
        return it->second;
    }
    const WindowHandle hwnd = r.widgets.Add(widget);
    r.handles.emplace(widget, hwnd);
    QObject::connect(widget, &QObject::destroyed, [widget] { ForgetWidget(widget); });
    return hwnd;
}

void ForgetWidget(const QWidget* widget) {
    Registry& r = TheRegistry();
    const auto it = r.handles.find(widget);
    if (it == r.handles.end()) {
        return;
    }
    const WindowHandle hwnd = it->second;
    backend::WindowDestroyed(hwnd);
    r.widgets.Remove(hwnd);
    r.handles.erase(it);
}

QWidget* WidgetFromHwnd(WindowHandle hwnd) {
    QWidget** widget = TheRegistry().widgets.Find(hwnd);
    return widget ? *widget : nullptr;
}

}  // namespace platform::qt
