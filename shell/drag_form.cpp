#include "shell/drag_form.h"

#include "platform/window_drag.h"
#include "shell/closing.h"

namespace shell {

void DragForm(platform::Form& form) {
    NoteUserMoveStarting();
    platform::BeginWindowDrag(form.hwnd());
}

}  // namespace shell
