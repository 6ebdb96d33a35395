#pragma once

#include "platform/image.h"

namespace shell {

// The program's icon, 32 x 32 in the standard 16 colours: the game table in miniature. It is the
// application's window icon, the About window's picture and the installed desktop icon.
platform::Image ProgramIcon();

// The main window's own icon, 32 x 32 in the standard 16 colours. That window has no caption
// and no taskbar button, so the icon is never seen.
platform::Image Form1Icon();

}  // namespace shell
