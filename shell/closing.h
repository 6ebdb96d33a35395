#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/form.h"

namespace shell {

// Registers the main window and its points, where the closing sequence reads the values it
// saves (the window's left and top edges and the points), whichever window runs it. Also
// prepares the window for dragging. Call once, when the main window has loaded; both must
// outlive the program's run.
void SetMainForm(platform::Form& form, const std::int32_t& ppoint);

// Closes every loaded window whose name is not exactly `name`. Each runs its own close handling;
// a window that is already closing is left alone.
void UnloadOtherForms(const std::string& name);

// The closing sequence, the whole close handling of the main window and of the menu host, each
// passing its own name: writes "X", "Y" and "POINT" of section "Data" to the settings file
// ("X" and "Y" only where the window system tells where windows stand), closes the other
// windows and ends the program at once. When both windows carry it the sequences nest (the
// values are written twice, with the same texts) and the inner one ends the program.
[[noreturn]] void SaveAndExit(const std::string& name);

// What the closing sequence stores each value with: PutIniValue unless replaced. Replacing it
// lets a test see every write, also those that leave the file as it was. nullptr restores it.
using IniWriter = std::function<void(const std::string& section, const std::string& key,
                                     const std::string& value)>;
void SetIniWriter(IniWriter writer);

// Makes every request from outside to end the program (the session ending; SIGTERM, SIGINT,
// SIGHUP) close the main window, and so run the closing sequence. Call after SetMainForm.
void InstallTerminationHandlers();

}  // namespace shell
