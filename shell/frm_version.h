#pragma once

namespace shell {

// Shows the About window `frm_Version` modally, centred on the screen and above every other
// window, and returns once it has closed (OK, Enter or its close box; Esc does nothing). It is
// built anew each time and exists only while it is open. Closing it saves and changes nothing.
void ShowAboutWindow();

}  // namespace shell
