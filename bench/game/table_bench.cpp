#include <benchmark/benchmark.h>

#include <random>

#include "game/no_effects.h"
#include "game/table.h"

namespace {

class FastRandom : public game::RandomSource {
  public:
    // The top 53 bits as a fraction: uniform_real_distribution spends far longer than the
    // table itself on every one of the shuffle's 1002 draws.
    double Next() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

  private:
    std::mt19937_64 engine_{12345};
};

void BM_CountHandsFullTable(benchmark::State& bench) {
    game::NoEffects effects;
    FastRandom random;
    game::Table table(effects, random);
    // Three cards in every hand, aces among them so that both halves of the ace rule run.
    table.state.Pslot = {0, 5, 13, 26, 9, 1, 39, 14, 27, 6, 40, 12};
    for (auto _ : bench) {
        table.CountHands();
        benchmark::DoNotOptimize(table.state.Ptotal);
    }
}
BENCHMARK(BM_CountHandsFullTable);

// One whole round tick by tick: bets on the three hands, a scripted hit on hand 1 and stands on
// the others, the dealer's draw, the settlement and the button that starts the next round.
void BM_WholeRound(benchmark::State& bench) {
    game::NoEffects effects;
    FastRandom random;
    game::Table table(effects, random);
    table.state.Ppoint = 1'000'000'000;
    table.ResetTable();
    table.DealOpening();
    std::int64_t rounds = 0;
    for (auto _ : bench) {
        table.ClickHand(0);
        table.ClickHand(1);
        table.ClickHand(1);
        table.ClickHand(2);
        table.StepRound();
        while (table.state.Pphase != "get0") {
            table.Tick();
            if (table.state.Pphase == "getB") {
                if (table.state.Phand == 1) {
                    table.ClickHand(1);  // hit
                } else {
                    table.StepRound();  // stand
                }
            }
        }
        table.StepRound();
        ++rounds;
    }
    bench.counters["rounds/s"] =
        benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeRound);

}  // namespace
