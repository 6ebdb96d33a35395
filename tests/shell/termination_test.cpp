// A request from outside to end the program (a signal) runs the closing sequence: the points and
// the position are saved and the program ends normally.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/shell_fixture.h"

extern char** environ;

namespace shell_test {
namespace {

struct ProbeRun {
    int status = -1;
    bool ready = false;
};

// Starts the probe, waits for it to be ready, sends the signal and waits for the end.
// A signal of 0 sends none: the probe is asked to quit its event loop instead.
ProbeRun SignalProbe(const std::filesystem::path& folder, const std::string& points, int signal) {
    ProbeRun run;
    int out[2];
    if (pipe(out) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string exe = KOBANTO_TERMINATION_PROBE;
    std::vector<std::string> args = {exe, folder.string(), points};
    if (signal == 0) {
        args.push_back("quit");
    }
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') {
        line += c;
    }
    run.ready = line == "ready";
    if (signal != 0) {
        kill(pid, signal);
    }
    waitpid(pid, &run.status, 0);
    close(out[0]);
    return run;
}

TEST(Termination, SignalsAndTheEventLoopsEndRunTheClosingSequence) {
    struct Case {
        const char* name;
        int signal;
        const char* points;
    } const cases[] = {
        {"SIGTERM", SIGTERM, "57"},
        {"SIGINT", SIGINT, "3"},
        {"SIGHUP", SIGHUP, "-4"},
        // The session manager's last request quits the event loop; the program saves first.
        {"event loop quit", 0, "11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char pattern[] = "/tmp/kobanto-signal-test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        const std::filesystem::path folder = pattern;
        const ProbeRun run = SignalProbe(folder, c.points, c.signal);
        EXPECT_TRUE(run.ready);
        ASSERT_TRUE(WIFEXITED(run.status)) << "ended by the signal itself, without saving";
        EXPECT_EQ(WEXITSTATUS(run.status), 0);
        const SettingsFile file = ReadSettings(folder / "kobanto.ini");
        ASSERT_TRUE(file.exists);
        EXPECT_EQ(file.keyOrder, "X,Y,POINT,");
        EXPECT_EQ(file.values.at("X"), "2400");
        EXPECT_EQ(file.values.at("Y"), "1800");
        EXPECT_EQ(file.values.at("POINT"), c.points);
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
}  // namespace shell_test
