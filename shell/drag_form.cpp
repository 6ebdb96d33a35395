#include "shell/drag_form.h"

#include "platform/window_drag.h"

namespace shell {

void DragForm(platform::Form& form) {
    platform::BeginWindowDrag(form.hwnd());
}

}  // namespace shell
