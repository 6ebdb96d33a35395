// A forms timer's rules, the same on every window system: the backend only ticks.

#include "platform/timer.h"

#include <unordered_map>

#include "platform/backend/timer.h"

namespace platform {
namespace {

// The timers ticking now, by the id the backend hands their ticks up with.
std::unordered_map<backend::TimerId, Timer*>& Ticking() {
    static auto* const ticking = new std::unordered_map<backend::TimerId, Timer*>;
    return *ticking;
}

}  // namespace

struct Timer::Impl {
    int interval = 0;
    bool enabled = false;
    backend::TimerId running{};
};

Timer::Timer() : impl_(std::make_unique<Impl>()) {}

Timer::~Timer() {
    SetEnabled(false);
}

void Timer::SetInterval(int milliseconds) {
    impl_->interval = milliseconds;
    if (impl_->enabled) {
        // As a forms timer does: a new interval starts a full one.
        SetEnabled(false);
        SetEnabled(true);
    }
}

int Timer::Interval() const {
    return impl_->interval;
}

void Timer::SetEnabled(bool enabled) {
    if (enabled == impl_->enabled) {
        return;  // as with a forms timer, switching on a running timer does not restart it
    }
    impl_->enabled = enabled;
    if (impl_->running != backend::TimerId{}) {
        Ticking().erase(impl_->running);
        backend::StopTimer(impl_->running);
        impl_->running = {};
    }
    if (enabled && impl_->interval > 0) {  // a timer with no interval never ticks
        impl_->running = backend::StartTimer(impl_->interval);
        if (impl_->running != backend::TimerId{}) {
            Ticking()[impl_->running] = this;
        }
    }
}

bool Timer::Enabled() const {
    return impl_->enabled;
}

void backend::DeliverTick(TimerId timer) {
    const auto it = Ticking().find(timer);
    if (it != Ticking().end() && it->second->OnTimer) {
        // Copied: the handler may replace itself, or stop or destroy its timer.
        const std::function<void()> run = it->second->OnTimer;
        run();
    }
}

}  // namespace platform
