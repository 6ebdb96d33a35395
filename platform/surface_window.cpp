// What a form and a picture box do alike with their window and its persistent image.

#include "platform/backend/events.h"
#include "platform/backend/window.h"

namespace platform::backend {

void EndWindowOutsideDelivery(WindowHandle window) {
    if (EndAfterDelivery(window, [window] { EndWindow(window); })) {
        ShowOrHideWindow(window, false);
    } else {
        EndWindow(window);
    }
}

void SetBackColor(WindowHandle window, Color colour) {
    if (SurfaceWindow* w = SurfaceWindowOf(window)) {
        w->backColor = colour;
        w->BackColorChanged();
    }
}

void ClearSurface(WindowHandle window) {
    if (SurfaceWindow* w = SurfaceWindowOf(window)) {
        w->FitSurface();
        w->surface.Fill(w->backColor);
        w->surface.present();
    }
}

}  // namespace platform::backend
