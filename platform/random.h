#pragma once

#include <cstdint>
#include <random>

namespace platform {

// Uniform values in [0, 1), seeded from the clock when the generator is made and again on
// SeedFromClock.
class ClockRandom {
  public:
    ClockRandom();
    explicit ClockRandom(std::uint64_t seed) : engine_(seed) {}

    void SeedFromClock();
    double Next();

  private:
    std::mt19937_64 engine_;
};

}  // namespace platform
