#include "platform/backend/window.h"
#include "platform/win32/native.h"

namespace platform::backend {

SurfaceWindow* SurfaceWindowOf(WindowHandle window) {
    if (SurfaceWindow* form = win32::FormSurfaceWindow(window)) {
        return form;
    }
    return win32::BoxSurfaceWindow(window);
}

}  // namespace platform::backend
