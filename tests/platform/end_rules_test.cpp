// The program's end as the runtime rules it on every system: what is put back first, the end
// handler, and end requests from outside that arrive while one is being handled. The backend
// here is a stand-in that only counts.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/backend/system.h"
#include "platform/termination.h"

namespace platform::backend {

int g_watchCalls = 0;
std::string g_executablePath;

bool StartApplication(int&, char**) {
    return true;
}
int PumpEvents(PumpUntil) {
    return 0;
}
std::string ExecutablePath() {
    return g_executablePath;
}
std::string UserConfigFolder() {
    return {};
}
void SetApplicationIdentity(const Image&, const std::string&) {}
void WatchEndRequests() {
    ++g_watchCalls;
}

}  // namespace platform::backend

namespace {

struct ProgramEnded {
    int code;
};

TEST(EndRules, PutBacksRunBeforeTheEndHandlerWhichGetsTheCode) {
    std::vector<std::string> order;
    platform::backend::WhenProgramEnds([&order] { order.push_back("first put-back"); });
    platform::backend::WhenProgramEnds([&order] { order.push_back("second put-back"); });
    platform::SetEndProgramHandler([&order](int code) {
        order.push_back("handler " + std::to_string(code));
        throw ProgramEnded{code};
    });
    try {
        platform::EndProgram(3);
        ADD_FAILURE() << "EndProgram returned";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.code, 3);
    }
    platform::SetEndProgramHandler(nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"first put-back", "second put-back", "handler 3"}));
}

TEST(EndRules, AnEndRequestWhileOneIsHandledAddsNothing) {
    int runs = 0;
    const int watchBefore = platform::backend::g_watchCalls;
    platform::InstallTerminationHandler([&runs] {
        ++runs;
        platform::backend::RequestProgramEnd();  // a second signal, or the session's end
    });
    EXPECT_EQ(platform::backend::g_watchCalls, watchBefore + 1);
    platform::backend::RequestProgramEnd();
    EXPECT_EQ(runs, 1);
    platform::backend::RequestProgramEnd();  // handled and returned: the next one runs again
    EXPECT_EQ(runs, 2);

    // A handler that leaves by throwing (as a test's end does) leaves later requests handled.
    platform::InstallTerminationHandler([&runs] {
        ++runs;
        throw std::runtime_error("ended");
    });
    EXPECT_THROW(platform::backend::RequestProgramEnd(), std::runtime_error);
    EXPECT_THROW(platform::backend::RequestProgramEnd(), std::runtime_error);
    EXPECT_EQ(runs, 4);
    platform::InstallTerminationHandler(nullptr);
    platform::backend::RequestProgramEnd();  // none installed: nothing runs
    EXPECT_EQ(runs, 4);
}

TEST(EndRules, ExecutableFolderAndBaseNameComeFromTheOnePath) {
#ifdef _WIN32
    platform::backend::g_executablePath = "C:\\Games\\Kobanto\\Kobanto.exe";
    const std::string folder = "C:\\Games\\Kobanto";
    const std::string baseName = "Kobanto";
#else
    platform::backend::g_executablePath = "/usr/games/kobanto";
    const std::string folder = "/usr/games";
    const std::string baseName = "kobanto";
#endif
    EXPECT_EQ(platform::ExecutableFolder(), folder);
    EXPECT_EQ(platform::ExecutableBaseName(), baseName);
}

}  // namespace
