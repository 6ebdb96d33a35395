#include "round_player.h"

#include "tools/odds/table_view.h"

namespace odds::testing {

std::optional<int> PlayRound(game::Table table, const SolvedCases& solved, std::size_t k) {
    const EdgeCase& played = solved.Case(k);
    table.state.Ppoint = kAmplePoints;
    // The bets, by the opening cards now face up and the dealer's tooltip when it is read.
    const std::optional<int> dealer = DealerSeen(table.state, played.sight);
    for (int h = 0; h < game::kPlayerHandCount; ++h) {
        const int opening = ClassOf(table.state.Pslot[game::FirstSlotOf(h)]);
        for (int click = 0; click < played.rule.BetOn(h, opening, dealer); ++click) {
            table.ClickHand(h);
        }
    }
    table.StepRound();
    // A round takes a handful of ticks; the bound only stops a flow that never settles.
    for (int tick = 0; tick < 100 && table.state.Pphase != game::kPhaseGet0; ++tick) {
        table.Tick();
        if (const std::optional<Spot> spot = odds::WaitingSpot(table.state, played.sight)) {
            const std::optional<bool> hits = solved.KnownHits(k, *spot);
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
