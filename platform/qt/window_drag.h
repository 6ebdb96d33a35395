#pragma once

// Only code inside platform/qt/ includes this header.

class QWidget;

namespace platform::qt {

// Watches the top-level window's presses from now on, before its own handlers see them, so that
// a drag begun from its MouseDown handler (BeginWindowDrag) measures from where the press landed.
// Called once, when a form's window is made.
void TrackWindowDrag(QWidget* window);

}  // namespace platform::qt
