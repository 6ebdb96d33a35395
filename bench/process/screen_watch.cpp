// Watches the 32 x 32 table on a real X screen, for the process benchmarks.
//
//   kobanto_screen_watch first-frame table|green|tooltip|green-tooltip X Y PROGRAM [ARGS...]
//       starts PROGRAM, times it from the start to the first screen on which its window at
//       (X, Y) shows what it must (table: the deal button in the status view; green: all 1024
//       pixels felt green; tooltip: the deal button, then the pointer rests on it until its
//       tooltip shows below the table; green-tooltip: all green, then the same), lets it
//       settle, prints "ms=... hwm_kib=... rss_kib=..." (ms: to the first table) and ends it.
//       With PROGRAM wine (or wine64) and a Windows executable, the memory figures are those of
//       the Unix process that runs the executable, which need not be the launcher (see
//       WindowsProcess)
//   kobanto_screen_watch play N X Y
//       plays N whole rounds on the table at (X, Y) through real clicks (xdotool) on the deal
//       button and the result badge; prints "rounds=N". Starts from the deal button or a badge
//       and ends with the last round's badge on the table.
//
// The screen is read straight from the X server about every quarter of a millisecond, which a
// screenshot tool started per look could not do.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStyleHints>

#include <dirent.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/image.h"
#include "rgn/pieces.h"
#include "rgn/rgn_pictures.h"
#include "view/table_geometry.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

using rgn::kDealButtonPiece;
using view::kTableSize;
// The result badges: draw, lost, win.
constexpr int kFirstResultPiece = rgn::kDrawBadgePiece;
constexpr int kLastResultPiece = rgn::kWinBadgePiece;
// Where the status view's pieces lie on the table: the badge's rectangle of the cell at
// (0, kStatusY).
constexpr int kStatusCellY = view::kStatusY;
constexpr int kBadgeLeft = rgn::kBadgeRect.left, kBadgeRight = rgn::kBadgeRect.right;
constexpr int kBadgeTop = kStatusCellY + rgn::kBadgeRect.top;
constexpr int kBadgeBottom = kStatusCellY + rgn::kBadgeRect.bottom;
constexpr auto kPollPause = std::chrono::microseconds(250);

struct Options {
    int x = 0;
    int y = 0;
};
Options where;

QImage Look() {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, where.x, where.y, kTableSize, kTableSize)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool SamePixel(const QImage& shot, int x, int y, platform::Color c) {
    const QRgb seen = shot.pixel(x, y);
    return platform::Rgb(qRed(seen), qGreen(seen), qBlue(seen)) == c;
}

// The status view shows this piece: every pixel of its rectangle is the piece's.
bool StatusShows(const QImage& shot, int piece) {
    if (shot.width() < kTableSize || shot.height() < kTableSize) {
        return false;
    }
    const platform::Image& picture = frm_RGN_Picture::pPicture(piece);
    for (int y = kBadgeTop; y < kBadgeBottom; ++y) {
        for (int x = kBadgeLeft; x < kBadgeRight; ++x) {
            if (!SamePixel(shot, x, y, picture.At(x, y - kStatusCellY))) {
                return false;
            }
        }
    }
    return true;
}

bool ShowsBadge(const QImage& shot) {
    for (int piece = kFirstResultPiece; piece <= kLastResultPiece; ++piece) {
        if (StatusShows(shot, piece)) {
            return true;
        }
    }
    return false;
}

bool AllFelt(const QImage& shot) {
    if (shot.width() < kTableSize || shot.height() < kTableSize) {
        return false;
    }
    for (int y = 0; y < kTableSize; ++y) {
        for (int x = 0; x < kTableSize; ++x) {
            if (!SamePixel(shot, x, y, frm_RGN_Picture::FeltGreen)) {
                return false;
            }
        }
    }
    return true;
}

// The screen below the table, where a tooltip of the status view opens.
QImage LookBelow() {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, where.x - 32, where.y + kTableSize + 2, 6 * kTableSize, 2 * kTableSize)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Looks until the table passes the check or the time is up.
template <typename Check>
bool WaitFor(Check check, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (check(Look())) {
            return true;
        }
        std::this_thread::sleep_for(kPollPause);
    }
    return false;
}

std::optional<long> StatusKib(pid_t pid, const std::string& key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
        }
    }
    return std::nullopt;
}

// With KOBANTO_BENCH_SMAPS naming a folder, a copy of the measured process's memory map there
// (smaps-KIND-PID), to tell which mapping the peak came from.
void KeepMemoryMap(pid_t pid, const std::string& kind) {
    const char* folder = std::getenv("KOBANTO_BENCH_SMAPS");
    if (!folder || !*folder) {
        return;
    }
    const std::string id = std::to_string(pid);
    std::ifstream in("/proc/" + id + "/smaps");
    std::ofstream out(std::string(folder) + "/smaps-" + kind + "-" + id);
    out << in.rdbuf();
}

// A file of /proc/PID as its NUL-separated fields (cmdline, environ); empty once it has gone.
std::vector<std::string> ProcFields(pid_t pid, const char* file) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file, std::ios::binary);
    std::vector<std::string> fields;
    std::string field;
    while (std::getline(in, field, '\0')) {
        fields.push_back(field);
    }
    return fields;
}

std::string EnvironmentEntry(const std::vector<std::string>& environment, const std::string& key) {
    for (const std::string& entry : environment) {
        if (entry.rfind(key + "=", 0) == 0) {
            return entry;
        }
    }
    return {};
}

bool IsWineLauncher(const std::vector<std::string>& program) {
    if (program.size() < 2) {
        return false;
    }
    const std::string name = program[0].substr(program[0].find_last_of('/') + 1);
    return name == "wine" || name == "wine64";
}

// The Unix process that runs a Windows executable started as `wine EXE`. Wine gives every
// Windows process a Unix process of its own, with the executable's path as its first argument
// (the Windows path, or the Unix path it was started by when the loader runs it at once); the
// process started may be it (the loader runs a 32-bit executable itself) or only a launcher
// (Debian's wine starts the 32-bit loader first, which hands a 64-bit executable to a new 64-bit
// process and waits for it). The one of this Wine prefix is looked for, so that other
// Wine sessions on the machine running a program of the same name do not count.
std::optional<pid_t> WindowsProcess(const std::string& exe) {
    const std::string name = exe.substr(exe.find_last_of('/') + 1);
    const auto runs = [&](const std::string& path) {
        return path.size() > name.size() &&
               path.compare(path.size() - name.size(), name.size(), name) == 0 &&
               (path[path.size() - name.size() - 1] == '\\' ||
                path[path.size() - name.size() - 1] == '/');
    };
    const char* prefix = std::getenv("WINEPREFIX");
    const std::string ownPrefix = prefix ? std::string("WINEPREFIX=") + prefix : std::string();
    std::optional<pid_t> found;
    DIR* proc = opendir("/proc");
    if (!proc) {
        return found;
    }
    while (const dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0') {
            continue;
        }
        const std::vector<std::string> command = ProcFields(pid, "cmdline");
        if (command.empty() || !runs(command[0]) ||
            EnvironmentEntry(ProcFields(pid, "environ"), "WINEPREFIX") != ownPrefix) {
            continue;
        }
        found = static_cast<pid_t>(pid);
    }
    closedir(proc);
    return found;
}

pid_t Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    return pid;
}

bool RunToEnd(std::vector<std::string> args) {
    const pid_t pid = Spawn(std::move(args));
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Where the status view is clicked: the deal button near the left end of its rectangle, the badge
// near the right end. A round played by a fast timer brings the badge well within the double-click
// time of the deal's click, and the badge's click brings the deal button at once; two presses in
// that time at one spot are a double click, whose second press raises DblClick and no Click on the
// status view, so the round would not move on. Presses this far apart are never one double click
// (the double-click distance is a few pixels; Play checks it).
constexpr int kClickY = kBadgeTop + (kBadgeBottom - kBadgeTop) / 2;
constexpr int kDealClickX = kBadgeLeft + 4;
constexpr int kBadgeClickX = kBadgeRight - 4;

// A left click at table pixel (X, kClickY), in the status view; the pointer then leaves the table
// so that no tooltip opens over it.
bool ClickStatusView(int x) {
    return RunToEnd({"xdotool", "mousemove", std::to_string(where.x + x),
                     std::to_string(where.y + kClickY), "mousedown", "1", "mouseup", "1",
                     "mousemove", "0", "0"});
}

void End(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Rests the pointer on the status view until something opens below the table: its tooltip.
bool ShowTooltip() {
    const QImage before = LookBelow();
    if (!RunToEnd({"xdotool", "mousemove", std::to_string(where.x + 16),
                   std::to_string(where.y + 26), "mousemove", std::to_string(where.x + 17),
                   std::to_string(where.y + 27)})) {
        return false;
    }
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end) {
        if (LookBelow() != before) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Ends a process that is not this one's child: it is only seen to go.
void EndOther(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200 && kill(pid, 0) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
}

int FirstFrame(const std::string& kind, std::vector<std::string> program) {
    const bool green = kind == "green" || kind == "green-tooltip";
    const bool tooltip = kind == "tooltip" || kind == "green-tooltip";
    const auto shown = [&](const QImage& shot) {
        return green ? AllFelt(shot) : StatusShows(shot, kDealButtonPiece);
    };
    if (shown(Look())) {
        std::fprintf(stderr, "the screen already shows the window before the start\n");
        return 2;
    }
    const bool underWine = IsWineLauncher(program);
    const std::string exe = underWine ? program[1] : std::string();
    const auto start = Clock::now();
    const pid_t pid = Spawn(std::move(program));
    if (pid <= 0) {
        std::fprintf(stderr, "cannot start the program\n");
        return 2;
    }
    if (!WaitFor(shown, std::chrono::seconds(20))) {
        std::fprintf(stderr, "the window did not show within 20 s\n");
        End(pid);
        return 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (tooltip && !ShowTooltip()) {
        std::fprintf(stderr, "no tooltip showed within 10 s of the pointer's coming\n");
        End(pid);
        return 1;
    }
    // Whatever the program still does once it is on the screen belongs to its start.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::optional<pid_t> measured = pid;
    if (underWine) {
        measured = WindowsProcess(exe);
        if (!measured) {
            std::fprintf(stderr, "no process of this Wine prefix runs %s\n", exe.c_str());
            End(pid);
            return 1;
        }
    }
    const auto hwm = StatusKib(*measured, "VmHWM");
    const auto rss = StatusKib(*measured, "VmRSS");
    KeepMemoryMap(*measured, kind);
    if (tooltip) {
        RunToEnd({"xdotool", "mousemove", "0", "0"});  // off the place of the next run's table
    }
    End(pid);
    if (*measured != pid) {
        EndOther(*measured);  // the launcher's end normally takes it along
    }
    if (!hwm || !rss) {
        std::fprintf(stderr, "the program ended before its memory could be read\n");
        return 1;
    }
    std::printf("ms=%.1f hwm_kib=%ld rss_kib=%ld\n", ms, *hwm, *rss);
    return 0;
}

int Play(int rounds) {
    if (kBadgeClickX - kDealClickX <= QGuiApplication::styleHints()->mouseDoubleClickDistance()) {
        std::fprintf(stderr, "the deal's and the badge's clicks would make double clicks\n");
        return 2;
    }
    const auto limit = std::chrono::seconds(10);
    const auto dealButton = [](const QImage& shot) { return StatusShows(shot, kDealButtonPiece); };
    int played = 0;
    while (played < rounds) {
        const QImage now = Look();
        if (ShowsBadge(now)) {
            // The badge starts the next round's betting.
            if (!ClickStatusView(kBadgeClickX) || !WaitFor(dealButton, limit)) {
                std::fprintf(stderr, "no deal button after the badge's click (%d rounds)\n",
                             played);
                return 1;
            }
        } else if (!dealButton(now)) {
            if (!WaitFor(dealButton, limit)) {
                std::fprintf(stderr, "neither deal button nor badge (%d rounds)\n", played);
                return 1;
            }
        }
        // The deal button starts the round; without bets it plays itself to the badge. The
        // badge can only follow a deal, so every badge seen here is one round.
        if (!ClickStatusView(kDealClickX) || !WaitFor(ShowsBadge, limit)) {
            std::fprintf(stderr, "no result badge within 10 s of the deal (%d rounds)\n", played);
            return 1;
        }
        ++played;
    }
    std::printf("rounds=%d\n", played);
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: kobanto_screen_watch first-frame table|green|tooltip|green-tooltip X Y "
                 "PROGRAM "
                 "[ARGS...]\n"
                 "       kobanto_screen_watch play N X Y\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 5 && args[0] == "first-frame" &&
        (args[1] == "table" || args[1] == "green" || args[1] == "tooltip" ||
         args[1] == "green-tooltip")) {
        where = {std::atoi(args[2].c_str()), std::atoi(args[3].c_str())};
        return FirstFrame(args[1], std::vector<std::string>(args.begin() + 4, args.end()));
    }
    if (args.size() == 4 && args[0] == "play") {
        where = {std::atoi(args[2].c_str()), std::atoi(args[3].c_str())};
        return Play(std::atoi(args[1].c_str()));
    }
    return Usage();
}
