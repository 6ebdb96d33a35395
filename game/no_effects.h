#pragma once

#include <cstdint>
#include <string>

#include "game/effects.h"

namespace game {

// A window that shows nothing, for rounds played only for their outcome (the odds, the
// benchmarks). It has no state, so one can serve every table and thread.
class NoEffects : public Effects {
  public:
    void RedrawViews() override {}
    void SetTimerEnabled(bool) override {}
    void SetStatusToolTip(const std::string&) override {}
    void StorePoints(std::int32_t) override {}
    void ShowGameOver() override {}
    void CloseForm1() override {}
};

}  // namespace game
