#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/form.h"
#include "shell/settings.h"

namespace shell {

// Registers the main window and its points, where the closing sequence reads the values it
// saves (the window's left and top edges and the points), whichever window runs it. Also
// prepares the window for dragging. The position kept is where the window stands now (where
// start-up put it) until the user drags it elsewhere; the place a drag leaves it is stored once
// the window has come to rest. Moves the window system makes by itself (a compositor placing the
// window where it likes) are not the user's choice and are never stored. Call once, when the
// main window has been placed; both must outlive the program's run.
void SetMainForm(platform::Form& form, const std::int32_t& ppoint);

// Tells that a press on the main window may now drag it: its moves from now until the button is
// up and the window has come to rest are the user's. Called by DragForm.
void NoteUserMoveStarting();

// Stores the points in the settings now, with the main window's kept position before them (where
// the window system tells it), as one transaction: the main window calls it after every settled
// round, so that an end without the closing sequence (a kill, a power cut) loses at most the
// round in play, and a file made by it holds "X", "Y" and "POINT" in that order.
void StorePoints(std::int32_t points);

// Stores whatever has changed and is not stored yet (a drag that has not come to rest, values put
// off because another copy of the game held the settings file), waiting for the file no longer
// than the closing sequence does. Runs by itself when the program ends without the closing
// sequence but with an ordinary exit, as Qt ends it when the connection to the display is lost.
//
// Saves during play (the points of a settled round, a move that came to rest) never hold up the
// window for more than a frame: a file another copy holds is tried again a little later, and
// after a few seconds given up on as one that cannot be written.
void StorePendingValues();

// Closes every loaded window whose name is not exactly `name`. Each runs its own close handling;
// a window that is already closing is left alone.
void UnloadOtherForms(const std::string& name);

// The closing sequence, the whole close handling of the main window and of the menu host, each
// passing its own name: writes "X", "Y" and "POINT" of section "Data" to the settings file in one
// transaction ("X" and "Y", the position kept, only where the window system tells where windows
// stand), closes the other windows and ends the program at once. When both windows carry it the
// sequences nest (the inner one finds the values stored and writes nothing) and the inner one ends
// the program.
[[noreturn]] void SaveAndExit(const std::string& name);

// What the settings are stored with: PutIniValues unless replaced. Replacing it lets a test see
// every save, also those that leave the file as it was. nullptr restores it.
using IniWriter =
    std::function<void(const std::string& section, const std::vector<IniEntry>& entries)>;
void SetIniWriter(IniWriter writer);

// Makes every request from outside to end the program (the session ending; SIGTERM, SIGINT,
// SIGHUP) close the main window, and so run the closing sequence. Call after SetMainForm.
void InstallTerminationHandlers();

}  // namespace shell
