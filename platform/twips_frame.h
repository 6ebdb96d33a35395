#pragma once

#include "platform/handles.h"
#include "platform/screen_rect.h"

namespace platform {

// A window's outer rectangle in twips: a form's on the screen, its frame included; a picture
// box's in its form's client area. Zeros for a window that has gone.
ScreenRect FrameInTwips(WindowHandle window);

}  // namespace platform
