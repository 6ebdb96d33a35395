#include "platform/backend/timer.h"

#include <unordered_map>

#include "platform/win32/native.h"

namespace platform::backend {
namespace {

// Thread timers by their system id: the callback runs from whichever message loop is running,
// the menu's and the message box's included.
std::unordered_map<UINT_PTR, std::function<void()>>& Running() {
    static auto* const timers = new std::unordered_map<UINT_PTR, std::function<void()>>;
    return *timers;
}

void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    const auto it = Running().find(id);
    if (it != Running().end()) {
        const std::function<void()> run = it->second;  // the tick may stop its own timer
        run();
    }
}

}  // namespace

TimerId StartTimer(int milliseconds, std::function<void()> tick) {
    const UINT_PTR id = ::SetTimer(nullptr, 0, static_cast<UINT>(milliseconds), &Tick);
    if (id != 0) {
        Running()[id] = std::move(tick);
    }
    return TimerId{id};
}

void StopTimer(TimerId timer) {
    const auto id = static_cast<UINT_PTR>(timer);
    ::KillTimer(nullptr, id);
    Running().erase(id);
}

}  // namespace platform::backend
