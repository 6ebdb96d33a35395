#pragma once

// How tests look at and drive the program's windows from outside, as the window system does,
// on whichever backend the build uses: input goes through the window system's own hit-testing
// (shapes included) and what a window shows is read back composed, children and all.
// Positions are pixels of the window's client area.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/handles.h"
#include "platform/image.h"

namespace probe {

// Waits until the window is on the screen; false after five seconds.
bool WaitShown(platform::WindowHandle window);
// Waits until the window is the active one; false after five seconds.
bool WaitActive(platform::WindowHandle window);
void Activate(platform::WindowHandle window);
bool IsActive(platform::WindowHandle window);

// What the window shows now, in device pixels (a scaled screen shows each pixel as a square).
platform::Image Shown(platform::WindowHandle window);

// Mouse input, buttons by the events' codes (platform::vbLeftButton...).
void Press(platform::WindowHandle window, int x, int y, int button);
void Release(platform::WindowHandle window, int x, int y, int button);
void MoveTo(platform::WindowHandle window, int x, int y);
void Click(platform::WindowHandle window, int x, int y, int button);
// Two presses and releases in quick succession: the second press is a double click.
void DoubleClick(platform::WindowHandle window, int x, int y);

// A key pressed and released, as the keyboard sends it to the window with the focus (a control
// of `window`'s, or `window` itself).
enum class Key { Return, KeypadEnter, Escape };
void KeyClick(platform::WindowHandle window, Key key);
// The text of the control that has the keyboard focus (a button's caption); empty when none has.
std::string FocusedControlText();

// The least movement along one axis with the button held that starts a window drag.
int DragStartDistance();

// The window system's close command (a close box, the session's end), as the window gets it.
void RequestClose(platform::WindowHandle window);

// The window's top-left corner on the screen, in pixels, as the window system has it.
struct Point {
    int x = 0;
    int y = 0;
};
Point ScreenPosition(platform::WindowHandle window);

// Handles events until `condition` holds; false if it still does not after `timeoutMs`.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);
// Handles every event queued now, the program's deferred clean-up of windows included.
void HandlePendingEvents();

// The text of the tooltip on the screen now; nothing while none shows.
std::optional<std::string> ShownToolTip();
void HideToolTips();

// A message box runs a loop of its own: this queues, before it opens, what a user does there.
// Once a message box of the program is open, `seen` gets its text and caption and the box is
// dismissed with its OK button. Gives up after two seconds (closing whatever modal window is
// open then, so that a fault cannot hang the run) without calling `seen`.
void AnswerMessageBox(
    std::function<void(const std::string& text, const std::string& caption)> seen);

// Runs `step` from whatever loop handles the program's events then (a popup menu's, a modal
// window's), once `ready` holds and what earlier input set off has been handled; looks every
// 10 ms, and after two seconds runs `step` all the same. Steps that act inside a menu or modal
// window are queued before it opens, and each step queues the next.
void RunWhen(std::function<bool()> ready, std::function<void()> step);
// Handles events for `ms` milliseconds.
void Pause(int ms);

// The mouse pointer, in pixels of the screen.
void SetPointer(Point screen);

// The popup menu open now, as the user sees it.
struct MenuItem {
    std::string name;  // the name it was added with
    std::string text;
    bool separator = false;
};
struct ShownMenu {
    std::vector<MenuItem> items;
    Point position;  // its top-left corner on the screen
};
std::optional<ShownMenu> OpenMenu();
// Presses and releases `button` over item `index` of the open menu.
void ClickMenuItem(int index, int button = platform::vbLeftButton);
// Closes the open menu, choosing nothing.
void DismissMenu();

}  // namespace probe
