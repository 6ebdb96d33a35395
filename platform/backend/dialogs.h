#pragma once

// Backend interface: included only by the runtime in platform/ and by the backends.
// Popup menus and message boxes: the runtime decides what they hold and who owns them, the
// backend shows them and reports what the user did.

#include <string>
#include <vector>

#include "platform/handles.h"

namespace platform::backend {

struct MenuEntry {
    std::string name;     // as the program's code knows the item
    std::string caption;  // empty for a separator
    bool separator = false;
};

// Shows a popup menu of the entries at the mouse pointer, owned by the window `owner` while it
// is open, and returns once it has closed: the index of the entry chosen with the left button
// (or the keyboard), or -1. Timers keep ticking and other windows keep repainting meanwhile.
// A separator is never returned. Nothing is shown when the owner has no native window.
int ShowPopupMenu(WindowHandle owner, const std::string& title,
                  const std::vector<MenuEntry>& entries);

// A modal box with the text and one OK button, above every other window of the program, also
// one that stays on top; owned by `owner` (WindowHandle{}: none).
void ShowMessageBox(WindowHandle owner, const std::string& title, const std::string& text);

}  // namespace platform::backend
