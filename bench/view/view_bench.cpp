// What drawing the table costs at its fullest: every hand three cards, three coins on each player
// hand, the dealer's three cards face up and the result badge. Once as pure placements
// (TableLayout), once through a real main window on the offscreen platform (RefreshTable: the
// totals, then all five views rebuilt from their pieces and applied).
//   kobanto_view_bench            (QT_QPA_PLATFORM=offscreen and QT_SCALE_FACTOR=1 unless set)

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "game/table_state.h"
#include "platform/application.h"
#include "shell/settings.h"
#include "tests/support/random_sources.h"
#include "view/form1.h"
#include "view/table_layout.h"

namespace {

// The settled end of a round in which every hand took all the cards it can hold.
void MakeFullTable(game::TableState& state) {
    state.Ppoint = 20;
    state.Pslot = {0, 14, 28, 3, 17, 31, 6, 20, 34, 9, 23, 37};
    state.Pbet = {3, 3, 3, 0};
    state.Phand = 4;  // past the dealer: the dealer's cards are face up
    state.Pphase = std::string(game::kPhaseGet0);
    state.Presult = std::string(game::kResultWin);
}

// Zeros: the shuffle leaves the deck in order. The benchmark never shuffles after start-up.
void BM_TableLayoutFullTable(benchmark::State& bench) {
    game::TableState state;
    MakeFullTable(state);
    for (auto _ : bench) {
        view::TableLayoutResult layout = view::TableLayout(state);
        benchmark::DoNotOptimize(layout);
    }
}
BENCHMARK(BM_TableLayoutFullTable);

// The settings of the window live in a folder of their own for the benchmark's run.
class PrivateSettings {
  public:
    PrivateSettings() {
        std::mt19937 names(std::random_device{}());
        folder_ = std::filesystem::temp_directory_path() /
                  ("kobanto-view-bench-" + std::to_string(names()));
        std::filesystem::create_directories(folder_);
        shell::OverrideSettingsFolders(shell::SettingsFolders{folder_.string(), "kobanto", ""});
    }
    ~PrivateSettings() {
        shell::OverrideSettingsFolders(std::nullopt);
        std::filesystem::remove_all(folder_);
    }
    PrivateSettings(const PrivateSettings&) = delete;
    PrivateSettings& operator=(const PrivateSettings&) = delete;

  private:
    std::filesystem::path folder_;
};

void BM_RefreshTableFullTable(benchmark::State& bench) {
    PrivateSettings settings;
    testsupport::ScriptedRandom random;  // zeros: the deck stays in order
    view::Form1Hooks hooks;
    hooks.random = &random;
    hooks.showGameOver = [] {};
    hooks.closeForm1 = [] {};
    view::Form1 form1(hooks);
    form1.Load();
    form1.Show();
    platform::ProcessPendingEvents();
    MakeFullTable(form1.table().state);
    for (auto _ : bench) {
        form1.table().RefreshTable();
    }
    if (form1.views().LastDrawnState().Pslot != form1.table().state.Pslot) {
        bench.SkipWithError("the views do not show the full table");
    }
    // 28 pieces: three cards of two pieces and one coin piece on each player hand, three cards
    // on the dealer's, and the badge.
    bench.SetItemsProcessed(bench.iterations() * 28);
}
BENCHMARK(BM_RefreshTableFullTable);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_SCALE_FACTOR", "1", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
