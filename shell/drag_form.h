#pragma once

#include "platform/form.h"

namespace shell {

// Lets the user move the window by the left-button press in progress on its background: called
// from the window's MouseDown handler, after whatever game action the press has. Once the
// pointer moves with the button held, the whole window follows it until the button is released;
// a press without movement leaves the window where it was, and a double click keeps working.
// Returns at once; the game's timer and other events go on during the move. No user or system
// setting is changed.
void DragForm(platform::Form& form);

}  // namespace shell
