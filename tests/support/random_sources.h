#pragma once

// Random sources for the shuffle that tests can predict or repeat.

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "game/random_source.h"

namespace testsupport {

// Hands out scripted values, then `after` for ever, and counts what was drawn. Every draw of zero
// swaps position 0 with itself, so a deck drawn from zeros stays in order: hand 0 gets card 0,
// hand 1 card 1 and so on.
class ScriptedRandom final : public game::RandomSource {
  public:
    explicit ScriptedRandom(std::vector<double> values = {}, double after = 0.0)
        : values_(std::move(values)), after_(after) {}

    double Next() override {
        const std::size_t i = drawn_++;
        return i < values_.size() ? values_[i] : after_;
    }
    std::size_t drawn() const { return drawn_; }

    // The script from its first value again, as a new run of the program would draw it.
    void Restart() { drawn_ = 0; }
    void Script(std::vector<double> values) {
        values_ = std::move(values);
        drawn_ = 0;
    }

  private:
    std::vector<double> values_;
    double after_;
    std::size_t drawn_ = 0;
};

// Uniform draws from a seed, so that a long random run can be repeated.
class SeededRandom final : public game::RandomSource {
  public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    double Next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace testsupport
