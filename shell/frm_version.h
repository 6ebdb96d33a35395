#pragma once

namespace platform {
class Form;
}

namespace shell {

// Shows the About window `frm_Version` modally, centred on the screen and above every other
// window, and returns once it has closed (OK, Enter or its close box; Esc does nothing). It is
// built anew each time and exists only while it is open. Closing it saves and changes nothing.
// It belongs to `owner` when one is given, so that the windows the owner opens later (the
// "GameOver!" box) can lie above it.
void ShowAboutWindow(const platform::Form* owner = nullptr);

}  // namespace shell
