#include "platform/qt/widget_registry.h"

#include <QHash>
#include <QObject>

namespace platform::qt {
namespace {

struct Registry {
    QHash<HWND, QWidget*> widgets;
    QHash<const QWidget*, HWND> handles;
    HWND next = 0x100;  // handles never look like small numbers, so 0 and 1 stay distinct
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

HWND RegisterWidget(QWidget* widget) {
    Registry& r = TheRegistry();
    if (const auto it = r.handles.constFind(widget); it != r.handles.constEnd()) {
        return it.value();
    }
    const HWND hwnd = r.next;
    r.next += 4;
    r.widgets.insert(hwnd, widget);
    r.handles.insert(widget, hwnd);
    QObject::connect(widget, &QObject::destroyed, [hwnd, widget] {
        Registry& reg = TheRegistry();
        reg.widgets.remove(hwnd);
        reg.handles.remove(widget);
    });
    return hwnd;
}

QWidget* WidgetFromHwnd(HWND hwnd) {
    return TheRegistry().widgets.value(hwnd, nullptr);
}

HWND HwndFromWidget(const QWidget* widget) {
    return TheRegistry().handles.value(widget, 0);
}

}  // namespace platform::qt
