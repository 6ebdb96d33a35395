#include "platform/application.h"
#include "platform/backend/dialogs.h"
#include "platform/form.h"

namespace platform {

void ShowMessageBox(const std::string& text, const Form* owner) {
    // Without an owner given, the program's first shown window owns the box, so that it stays in
    // front of the table and the table takes no input while it is open.
    WindowHandle ownerWindow = owner ? owner->hwnd() : WindowHandle{};
    if (!owner) {
        for (const Form* form : LoadedForms()) {
            if (form->Visible()) {
                ownerWindow = form->hwnd();
                break;
            }
        }
    }
    backend::ShowMessageBox(ownerWindow, ProgramTitle(), text);
}

}  // namespace platform
