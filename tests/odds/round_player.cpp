#include "round_player.h"

#include "tools/odds/table_view.h"

namespace odds::testing {

std::optional<int> PlayRound(game::Table table, const RoundOdds& odds) {
    table.state.Ppoint = kAmplePoints;
    // The bets, by the opening cards now face up.
    for (int h = 0; h < game::kPlayerHandCount; ++h) {
        const int opening = ClassOf(table.state.Pslot[game::FirstSlotOf(h)]);
        for (int click = 0; click < odds.Rule().BetOn(h, opening); ++click) {
            table.ClickHand(h);
        }
    }
    table.StepRound();
    // A round takes a handful of ticks; the bound only stops a flow that never settles.
    for (int tick = 0; tick < 100 && table.state.Pphase != game::kPhaseGet0; ++tick) {
        table.Tick();
        if (const std::optional<Spot> spot = odds::WaitingSpot(table.state)) {
            const std::optional<bool> hits = odds.KnownHits(*spot);
            if (!hits) {
                return std::nullopt;
            }
            if (*hits) {
                table.ClickHand(table.state.Phand);
            } else {
                table.StepRound();
            }
        }
    }
    if (table.state.Pphase != game::kPhaseGet0) {
        return std::nullopt;
    }
    return table.state.Ppoint - kAmplePoints;
}

}  // namespace odds::testing
