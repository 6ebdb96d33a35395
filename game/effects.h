#pragma once

#include <cstdint>
#include <string>

namespace game {

// Everything the table does to the window, so that rounds can be played without one.
struct Effects {
    virtual ~Effects() = default;
    // Rebuilds every view from the table state; the totals are already counted.
    virtual void RedrawViews() = 0;
    // Switches the one-second dealing timer on or off.
    virtual void SetTimerEnabled(bool on) = 0;
    // The status view's tooltip, such as "20Pt.".
    virtual void SetStatusToolTip(const std::string& text) = 0;
    // Keeps the points of a round just settled where the next start finds them, so that an end
    // without the closing sequence loses at most the round in play.
    virtual void StorePoints(std::int32_t points) = 0;
    // The modal "GameOver!" message; returns once the player has dismissed it.
    virtual void ShowGameOver() = 0;
    // Closes the main window, which saves and ends the program. It normally does not return;
    // when it does (a close already under way, or a test), the table does nothing more.
    virtual void CloseForm1() = 0;
};

}  // namespace game
