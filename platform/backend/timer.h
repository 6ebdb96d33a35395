#pragma once

// Backend interface: included only by the runtime in platform/ and by the backends.
//
// The system's repeating timer. The runtime keeps a timer's interval and its switch (timer.h)
// and asks the backend only for ticks.

#include <cstdint>
#include <functional>

namespace platform::backend {

// A running system timer; zero is none.
enum class TimerId : std::uintptr_t {};

// Starts a timer that calls `tick` every `milliseconds` (more than zero) on the user-interface
// thread, also inside nested event loops (menus, modal windows, message boxes), until it is
// stopped. TimerId{} when the system gives no timer.
TimerId StartTimer(int milliseconds, std::function<void()> tick);

// Stops a running timer, also from inside its own tick; a stopped one ticks no more.
void StopTimer(TimerId timer);

}  // namespace platform::backend
