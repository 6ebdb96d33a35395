#include "platform/qt/surface_window.h"

#include "platform/qt/widget_registry.h"

namespace platform::backend {

SurfaceWindow* SurfaceWindowOf(WindowHandle window) {
    return dynamic_cast<qt::SurfaceWindow*>(qt::WidgetFromHwnd(window));
}

}  // namespace platform::backend
