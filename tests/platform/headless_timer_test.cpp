// A forms timer's rules over the headless backend's clock: when ticks come, what switching on and
// off and a new interval do, and ticks inside the nested loop of another tick.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/timer.h"

namespace {

namespace headless = platform::headless;

// The clock's times at which the timer ticked.
struct TickLog {
    platform::Timer timer;
    std::vector<int> at;

    explicit TickLog(int interval) {
        timer.SetInterval(interval);
        timer.OnTimer = [this] { at.push_back(headless::Now()); };
    }
    // The times from `start`, for cases that do not care when the clock stood before.
    std::vector<int> From(int start) const {
        std::vector<int> relative;
        for (int t : at) {
            relative.push_back(t - start);
        }
        return relative;
    }
};

TEST(HeadlessTimer, TicksAFullIntervalAfterEachStart) {
    struct Case {
        const char* name;
        std::function<void(TickLog&)> steps;
        std::vector<int> ticks;  // from the case's start
    };
    const std::vector<Case> cases = {
        {"off at first", [](TickLog&) { headless::AdvanceClock(3000); }, {}},
        {"on: every interval",
         [](TickLog& t) {
             t.timer.SetEnabled(true);
             headless::AdvanceClock(3500);
         },
         {1000, 2000, 3000}},
        {"switched on again while running: not restarted",
         [](TickLog& t) {
             t.timer.SetEnabled(true);
             headless::AdvanceClock(600);
             t.timer.SetEnabled(true);
             headless::AdvanceClock(600);
         },
         {1000}},
        {"off and on: a full interval from the switch",
         [](TickLog& t) {
             t.timer.SetEnabled(true);
             headless::AdvanceClock(600);
             t.timer.SetEnabled(false);
             t.timer.SetEnabled(true);
             headless::AdvanceClock(1500);
         },
         {1600}},
        {"a new interval while running starts a full one",
         [](TickLog& t) {
             t.timer.SetEnabled(true);
             headless::AdvanceClock(600);
             t.timer.SetInterval(300);
             headless::AdvanceClock(700);
         },
         {900, 1200}},
        {"no interval: on, but no ticks until it has one",
         [](TickLog& t) {
             t.timer.SetInterval(0);
             t.timer.SetEnabled(true);
             EXPECT_TRUE(t.timer.Enabled());
             headless::AdvanceClock(2000);
             t.timer.SetInterval(500);
             headless::AdvanceClock(1000);
         },
         {2500, 3000}},
    };
    for (const Case& c : cases) {
        TickLog log(1000);
        const int start = headless::Now();
        c.steps(log);
        EXPECT_EQ(log.From(start), c.ticks) << c.name;
    }
    EXPECT_EQ(headless::RunningTimers(), 0);  // every timer stopped with its object
}

// The round's timer switches itself off first and on again last; while off it shows a modal
// message, whose loop runs the other timers' ticks (the drag's, say) but never its own.
TEST(HeadlessTimer, ATickThatRunsANestedLoopLetsOtherTimersTick) {
    TickLog other(300);
    platform::Timer round;
    round.SetInterval(1000);
    const int start = headless::Now();
    std::vector<std::string> log;
    round.OnTimer = [&] {
        round.SetEnabled(false);
        log.push_back("round " + std::to_string(headless::Now() - start));
        headless::AdvanceClock(700);  // the modal message, open for 700 ms
        round.SetEnabled(true);
    };
    other.timer.SetEnabled(true);
    round.SetEnabled(true);
    headless::AdvanceClock(3000);
    EXPECT_EQ(log, (std::vector<std::string>{"round 1000", "round 2700"}));
    EXPECT_EQ(other.From(start),
              (std::vector<int>{300, 600, 900, 1200, 1500, 1800, 2100, 2400, 2700, 3000, 3300}));
}

TEST(HeadlessTimer, ATimerMayGoFromInsideItsOwnTick) {
    auto timer = std::make_unique<platform::Timer>();
    int ticks = 0;
    timer->SetInterval(100);
    timer->OnTimer = [&] {
        ++ticks;
        timer.reset();
    };
    timer->SetEnabled(true);
    headless::AdvanceClock(1000);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(headless::RunningTimers(), 0);
}

}  // namespace
