// One save of the settings as the program makes it: X, Y and POINT in one transaction on a real
// file (lock, read, new file flushed to the disk, rename, folder flushed), beside the floor of
// any whole-file save. Each repetition times a single save, so the statistics are those of single
// saves: median and 90th percentile. The disk's flush dominates both.
//   kobanto_settings_bench [--benchmark_...]      (folder: $TMPDIR or /tmp)
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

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

// Every repetition one save, timed on the clock on the wall (the flush is waiting, not work).
void TimedOneSaveAtATime(benchmark::internal::Benchmark* bench) {
    bench->Iterations(1)
        ->Repetitions(200)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("p90", Percentile90)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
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
BENCHMARK(BM_SaveXYPoint)->Apply(TimedOneSaveAtATime);

// The floor of any save that keeps the file whole: a new file of the same size written, flushed
// to the disk and renamed over the old one, the folder flushed; no lock, no reading, no editing.
void BM_BareReplaceFloor(benchmark::State& state) {
    std::string folder = std::filesystem::temp_directory_path() / "kobanto-settings-bench-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder + "/kobanto.ini";
    const std::string temporary = folder + "/.kobanto.ini.tmp";
    const std::string bytes = "[Data]\r\nX=1500\r\nY=3000\r\nPOINT=20\r\n";
    for (auto _ : state) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool ok =
            fd >= 0 &&
            ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
            ::fsync(fd) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0 || dir < 0 || ::fsync(dir) != 0) {
            state.SkipWithError("the bare replace failed");
        }
        if (dir >= 0) {
            ::close(dir);
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BareReplaceFloor)->Apply(TimedOneSaveAtATime);

}  // namespace

BENCHMARK_MAIN();
