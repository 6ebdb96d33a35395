#include "platform/random.h"

#include <chrono>

namespace platform {

namespace {

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace

ClockRandom::ClockRandom() : engine_(ClockSeed()) {}

void ClockRandom::SeedFromClock() {
    engine_.seed(ClockSeed());
}

double ClockRandom::Next() {
    // 53 random bits give every double in [0, 1) that the draw can produce; never 1.0.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace platform
