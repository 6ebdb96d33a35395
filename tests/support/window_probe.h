#pragma once

// How tests look at and drive the program's windows from outside, as the window system does,
// on whichever backend the build uses: input goes through the window system's own hit-testing
// (shapes included) and what a window shows is read back composed, children and all.
// Positions are pixels of the window's client area.

#include "platform/handles.h"
#include "platform/image.h"

namespace probe {

// Waits until the window is on the screen; false after five seconds.
bool WaitShown(platform::HWND window);
// Waits until the window is the active one; false after five seconds.
bool WaitActive(platform::HWND window);
void Activate(platform::HWND window);
bool IsActive(platform::HWND window);

// What the window shows now, in device pixels (a scaled screen shows each pixel as a square).
platform::Image Shown(platform::HWND window);

// Mouse input, buttons by the events' codes (platform::vbLeftButton...).
void Press(platform::HWND window, int x, int y, int button);
void Release(platform::HWND window, int x, int y, int button);
void MoveTo(platform::HWND window, int x, int y);
void Click(platform::HWND window, int x, int y, int button);
// Two presses and releases in quick succession: the second press is a double click.
void DoubleClick(platform::HWND window, int x, int y);

// The window system's close command (a close box, the session's end), as the window gets it.
void RequestClose(platform::HWND window);

// The window's top-left corner on the screen, in pixels, as the window system has it.
struct Point {
    int x = 0;
    int y = 0;
};
Point ScreenPosition(platform::HWND window);

}  // namespace probe
