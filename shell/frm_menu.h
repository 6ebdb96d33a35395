#pragma once

namespace platform {
class Form;
}

namespace shell {

// Shows the popup menu `mpop` of the hidden menu host `frmMenu` at the mouse pointer: "バージョン
// 情報" (the About window), a separator, "終了" (closes frmMenu, whose close handling is the
// closing sequence, and so ends the program). The host is loaded the first time and stays
// loaded, hidden, until the program ends. Returns once the menu is closed and the chosen item's
// action is done; the game's timer keeps ticking meanwhile. The menu, and the About window it
// opens, belong to `owner` (the main window) when one is given.
void ShowPopupMenu(const platform::Form* owner = nullptr);

// Whether the menu host has been loaded (by the first ShowPopupMenu) and not unloaded since.
bool MenuHostLoaded();

// Destroys the menu host without its close handling, as the program's end does. For tests that
// play several runs of the program in one process.
void DiscardMenuHost();

}  // namespace shell
