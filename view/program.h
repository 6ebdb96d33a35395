#pragma once

#include "view/form1.h"

namespace view {

// The program's whole run: the application on the window system, the main window and its
// start-up, the handlers that save when the session ends the program, and the event loop.
// Returns the exit status (1 when no window system can be reached).
int RunProgram(int& argc, char** argv, Form1Hooks hooks = {});

}  // namespace view
