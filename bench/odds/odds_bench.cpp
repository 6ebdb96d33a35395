#include <benchmark/benchmark.h>

#include <string_view>
#include <variant>

#include "tools/odds/dealer_odds.h"
#include "tools/odds/edge_odds.h"
#include "tools/odds/seen_table.h"

namespace {

// What "kobanto-odds spot" computes, from nothing each time: the dearest spot, hand 0 waiting
// with bets on all three hands, and the cheapest, hand 2 waiting with the others finished.
void Spot(benchmark::State& bench, std::initializer_list<std::string_view> words) {
    const std::vector<std::string_view> typed(words);
    const auto table = std::get<odds::SeenTable>(odds::ParseSeenTable(typed));
    const auto spot = std::get<odds::Spot>(odds::SpotOf(table));
    std::size_t pools = 0;
    for (auto _ : bench) {
        odds::DealerOdds dealer;
        benchmark::DoNotOptimize(odds::RoundChoices(dealer, table, spot));
        pools = dealer.PoolsCounted();
    }
    bench.counters["pools"] = static_cast<double>(pools);
}
void BM_SpotBetsOnAllThree(benchmark::State& bench) {
    Spot(bench, {"1:T4", "1:7", "1:5"});
}
BENCHMARK(BM_SpotBetsOnAllThree)->Unit(benchmark::kMillisecond);
void BM_SpotLastHand(benchmark::State& bench) {
    Spot(bench, {"1:T7", "1:95", "1:64"});
}
BENCHMARK(BM_SpotLastHand)->Unit(benchmark::kMillisecond);

// The dearest spot again, the dealer's total read from its tooltip.
void BM_SpotBetsOnAllThreeDealerRead(benchmark::State& bench) {
    const std::vector<std::string_view> typed{"1:T4", "1:7", "1:5"};
    const auto table = std::get<odds::SeenTable>(odds::ParseSeenTable(typed));
    const auto spot = std::get<odds::Spot>(odds::SpotOf(table, 10));
    for (auto _ : bench) {
        odds::DealerOdds dealer;
        benchmark::DoNotOptimize(odds::RoundChoices(dealer, table, spot));
    }
}
BENCHMARK(BM_SpotBetsOnAllThreeDealerRead)->Unit(benchmark::kMillisecond);

// What "kobanto-odds edge" computes: every case of its report, the ways of betting side by side.
void BM_EdgeEveryCase(benchmark::State& bench) {
    for (auto _ : bench) {
        const odds::SolvedCases solved(odds::EdgeCases(odds::Hand0ByDealer()),
                                       odds::SolvedCases::Keep::kFigures);
        benchmark::DoNotOptimize(solved.RoundValue(0));
    }
}
BENCHMARK(BM_EdgeEveryCase)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
