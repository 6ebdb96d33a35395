#include "platform/timer.h"

#include <unordered_map>

#include "platform/win32/native.h"

namespace platform {
namespace {

// Thread timers by their system id: the callback runs from whichever message loop is running,
// the menu's and the message box's included.
std::unordered_map<UINT_PTR, Timer*>& Running() {
    static auto* const timers = new std::unordered_map<UINT_PTR, Timer*>;
    return *timers;
}

}  // namespace

struct Timer::Impl {
    int interval = 0;
    UINT_PTR id = 0;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
        const auto it = Running().find(id);
        if (it != Running().end() && it->second->OnTimer) {
            const std::function<void()> run = it->second->OnTimer;
            run();
        }
    }
};

Timer::Timer() : impl_(std::make_unique<Impl>()) {}

Timer::~Timer() {
    SetEnabled(false);
}

void Timer::SetInterval(int milliseconds) {
    impl_->interval = milliseconds;
    if (impl_->id != 0) {
        // As a forms timer does: a new interval starts a full one.
        SetEnabled(false);
        SetEnabled(true);
    }
}

int Timer::Interval() const {
    return impl_->interval;
}

void Timer::SetEnabled(bool enabled) {
    if (enabled == (impl_->id != 0)) {
        return;  // as with a forms timer, switching on a running timer does not restart it
    }
    if (enabled) {
        if (impl_->interval <= 0) {
            return;  // a timer with no interval never ticks
        }
        impl_->id = ::SetTimer(nullptr, 0, static_cast<UINT>(impl_->interval), &Impl::Tick);
        if (impl_->id != 0) {
            Running()[impl_->id] = this;
        }
    } else {
        ::KillTimer(nullptr, impl_->id);
        Running().erase(impl_->id);
        impl_->id = 0;
    }
}

bool Timer::Enabled() const {
    return impl_->id != 0;
}

}  // namespace platform
