// One save of the settings as the program makes it: X, Y and POINT in one transaction on a real
// file (lock, read, new file flushed to the disk, rename, folder flushed). Each repetition times a
// single save, so the statistics are those of single saves: median and 90th percentile.
//   kobanto_settings_bench [--benchmark_...]      (folder: $TMPDIR or /tmp)
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/settings.h"

namespace {

double Percentile90(const std::vector<double>& values) {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, sorted.size() * 9 / 10)];
}

void BM_SaveXYPoint(benchmark::State& state) {
    std::string folder = std::filesystem::temp_directory_path() / "kobanto-settings-bench-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    shell::OverrideSettingsFolders(shell::SettingsFolders{folder, "kobanto", ""});
    shell::PutIniValues("Data", {{"X", "1500"}, {"Y", "3000"}, {"POINT", "20"}});
    int save = 0;
    for (auto _ : state) {
        // A different position every time, so that every save writes.
        ++save;
        shell::PutIniValues("Data", {{"X", std::to_string(1500 + save % 2 * 15)},
                                     {"Y", "3000"},
                                     {"POINT", std::to_string(20 + save % 2)}});
    }
    shell::OverrideSettingsFolders(std::nullopt);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveXYPoint)
    ->Iterations(1)
    ->Repetitions(200)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p90", Percentile90)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
