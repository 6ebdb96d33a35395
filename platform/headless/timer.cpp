#include "platform/backend/timer.h"

#include <algorithm>
#include <map>

#include "platform/headless/headless.h"

namespace platform::backend {
namespace {

struct RunningTimer {
    int interval = 0;
    long long due = 0;
};

struct Clock {
    long long now = 0;
    std::uintptr_t next = 1;
    std::map<std::uintptr_t, RunningTimer> timers;  // by id: the lower of a tie ticks first
};

Clock& TheClock() {
    static Clock clock;
    return clock;
}

}  // namespace

TimerId StartTimer(int milliseconds) {
    Clock& clock = TheClock();
    const std::uintptr_t id = clock.next++;
    clock.timers[id] = {milliseconds, clock.now + milliseconds};
    return TimerId{id};
}

void StopTimer(TimerId timer) {
    TheClock().timers.erase(static_cast<std::uintptr_t>(timer));
}

}  // namespace platform::backend

namespace platform::headless {

int Now() {
    return static_cast<int>(backend::TheClock().now);
}

void AdvanceClock(int milliseconds) {
    backend::Clock& clock = backend::TheClock();
    const long long until = clock.now + milliseconds;
    for (;;) {
        auto earliest = clock.timers.end();
        for (auto it = clock.timers.begin(); it != clock.timers.end(); ++it) {
            if (it->second.due <= until &&
                (earliest == clock.timers.end() || it->second.due < earliest->second.due)) {
                earliest = it;
            }
        }
        if (earliest == clock.timers.end()) {
            break;
        }
        clock.now = std::max(clock.now, earliest->second.due);
        earliest->second.due += earliest->second.interval;
        backend::DeliverTick(backend::TimerId{earliest->first});  // the tick may stop it
    }
    clock.now = std::max(clock.now, until);
}

int RunningTimers() {
    return static_cast<int>(backend::TheClock().timers.size());
}

}  // namespace platform::headless
