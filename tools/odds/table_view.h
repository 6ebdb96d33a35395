#pragma once

#include <optional>

#include "game/table_state.h"
#include "tools/odds/round_odds.h"
#include "tools/odds/table_walk.h"

namespace odds {

// The spot a table is in while a hand with a bet waits ("getB"), as the player sees it: every
// card on the table but the dealer's face-down one, whose total the player reads from the
// dealer view's tooltip with the sight kTooltip. Nothing while no hand waits.
std::optional<Spot> WaitingSpot(const game::TableState& state, Sight sight);

}  // namespace odds
