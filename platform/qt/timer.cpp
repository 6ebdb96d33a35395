#include "platform/backend/timer.h"

#include <QTimer>

#include <memory>
#include <unordered_map>

namespace platform::backend {
namespace {

struct Timers {
    std::unordered_map<TimerId, std::unique_ptr<QTimer>> running;
    std::uintptr_t next = 1;
    int ticking = 0;  // ticks running now, nested loops counted
};

Timers& TheTimers() {
    static auto* const timers = new Timers;  // never destroyed: timers stopped at exit still ask
    return *timers;
}

}  // namespace

TimerId StartTimer(int milliseconds) {
    Timers& timers = TheTimers();
    const TimerId id{timers.next++};
    auto timer = std::make_unique<QTimer>();
    timer->setTimerType(Qt::CoarseTimer);
    timer->setInterval(milliseconds);
    QObject::connect(timer.get(), &QTimer::timeout, [id] {
        ++TheTimers().ticking;
        DeliverTick(id);
        --TheTimers().ticking;
    });
    timer->start();
    timers.running.emplace(id, std::move(timer));
    return id;
}

void StopTimer(TimerId timer) {
    Timers& timers = TheTimers();
    const auto it = timers.running.find(timer);
    if (it == timers.running.end()) {
        return;
    }
    std::unique_ptr<QTimer> stopped = std::move(it->second);
    timers.running.erase(it);
    stopped->stop();
    if (timers.ticking > 0) {
        // Stopped from inside a tick, perhaps its own: the timer outlives the signal running it.
        stopped.release()->deleteLater();
    }
}

}  // namespace platform::backend
