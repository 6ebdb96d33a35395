#include "platform/timer.h"

#include <QTimer>

namespace platform {

struct Timer::Impl {
    QTimer timer;
};

Timer::Timer() : impl_(std::make_unique<Impl>()) {
    impl_->timer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&impl_->timer, &QTimer::timeout, [this] {
        if (OnTimer) {
            OnTimer();
        }
    });
}

Timer::~Timer() = default;

void Timer::SetInterval(int milliseconds) {
    impl_->timer.setInterval(milliseconds);
}
int Timer::Interval() const {
    return impl_->timer.interval();
}

void Timer::SetEnabled(bool enabled) {
    if (enabled == impl_->timer.isActive()) {
        return;  // as with a forms timer, switching on a running timer does not restart it
    }
    if (enabled) {
        impl_->timer.start();
    } else {
        impl_->timer.stop();
    }
}

bool Timer::Enabled() const {
    return impl_->timer.isActive();
}

}  // namespace platform
