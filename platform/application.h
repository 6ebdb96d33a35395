#pragma once

#include <functional>
#include <string>

#include "platform/image.h"

namespace platform {

// Creates the application object. Call once, first thing in main, before any window exists.
// Returns false, having printed one line to standard error, when no display can be opened.
bool InitApplication(int& argc, char** argv);

// Runs the event loop until the program ends; returns the exit code.
int RunEventLoop();

// Handles every pending event now and returns when the queue is empty.
void ProcessPendingEvents();

// Ends the program at once: no window's close handling runs afterwards, no timer fires and no
// further code of any running handler is carried out. Never returns.
[[noreturn]] void EndProgram(int exitCode = 0);

// Replaces what EndProgram does, for tests that must outlive an end of the program. The handler
// must not return normally (throw, or longjmp out); passing nullptr restores the default.
void SetEndProgramHandler(std::function<void(int)> handler);

// The executable's folder as the system reports it (no trailing separator except for the root
// folder) and its file name without the extension.
std::string ExecutableFolder();
std::string ExecutableBaseName();

// The folder of per-user configuration files for this program (on X11 and Wayland systems
// $XDG_CONFIG_HOME/kobanto or ~/.config/kobanto), which may not exist yet; empty when there is
// none.
std::string UserConfigFolder();

// Who the program is to the window system: `icon` is the icon of every window that has none of
// its own, and of the program where the window system shows one (task switchers, docks);
// `desktopEntryId` is the id of the program's desktop entry (its file name without ".desktop"),
// where the window system matches windows to entries by it (the Wayland app_id). Call once,
// before the first window is made.
void SetApplicationIdentity(const Image& icon, const std::string& desktopEntryId);

// The program's title: captions of message boxes.
std::string ProgramTitle();

class Form;

// A modal message box with the text and one OK button, captioned with the program's title.
// Returns when the user has dismissed it. The box lies above every other window of the program,
// also above one that stays on top, and belongs to `owner` when one is given: the window system
// keeps it with that window.
void ShowMessageBox(const std::string& text, const Form* owner = nullptr);

}  // namespace platform
