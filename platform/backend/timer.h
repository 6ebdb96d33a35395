#pragma once

// Backend interface: included only by the runtime in platform/ and by the backends.
//
// The system's repeating timer. The runtime keeps a timer's interval, its switch and what a tick
// runs (timer.h); the backend only hands each tick up.

#include <cstdint>

namespace platform::backend {

// A running system timer; zero is none.
enum class TimerId : std::uintptr_t {};

// Starts a timer that ticks every `milliseconds` (more than zero) on the user-interface thread,
// also inside nested event loops (menus, modal windows, message boxes), until it is stopped: each
// tick is handed up as DeliverTick with the timer's id. TimerId{} when the system gives no timer.
TimerId StartTimer(int milliseconds);

// Stops a running timer, also from inside its own tick.
void StopTimer(TimerId timer);

// Upward (timer.cpp): the timer has ticked. A tick that arrives for a timer stopped meanwhile
// runs nothing.
void DeliverTick(TimerId timer);

}  // namespace platform::backend
