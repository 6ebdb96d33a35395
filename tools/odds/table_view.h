#pragma once

#include <optional>

#include "game/table_state.h"
#include "tools/odds/round_odds.h"

namespace odds {

// The spot a table is in while a hand with a bet waits ("getB"), as the player sees it: every
// card on the table but the dealer's face-down one. Nothing while no hand waits.
std::optional<Spot> WaitingSpot(const game::TableState& state);

}  // namespace odds
