// A forms timer's rules, the same on every window system: the backend only ticks.

#include "platform/timer.h"

#include "platform/backend/timer.h"

namespace platform {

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
        backend::StopTimer(impl_->running);
        impl_->running = {};
    }
    if (enabled && impl_->interval > 0) {  // a timer with no interval never ticks
        impl_->running = backend::StartTimer(impl_->interval, [this] {
            if (OnTimer) {
                const std::function<void()> run = OnTimer;  // the handler may replace itself
                run();
            }
        });
    }
}

bool Timer::Enabled() const {
    return impl_->enabled;
}

}  // namespace platform
