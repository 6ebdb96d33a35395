#pragma once

// What tests need of the event loop beyond the platform's own interface, on every backend.

#include <functional>

namespace probe {

// Queues `step` to run the next time pending events are handled (by the event loop, a nested
// loop or ProcessPendingEvents), not before.
void PostToEventLoop(std::function<void()> step);

}  // namespace probe
