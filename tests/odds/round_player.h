#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/no_effects.h"
#include "game/random_source.h"
#include "game/table.h"
#include "tools/odds/edge_odds.h"

namespace odds::testing {

// SplitMix64: a small generator whose whole state is its seed, so that every stretch of rounds
// can be replayed from a number.
class SeededRandom : public game::RandomSource {
  public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    double Next() override { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

  private:
    std::uint64_t NextBits() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t state_;
};

// Points enough for any bets, so that no round ends the game.
constexpr std::int32_t kAmplePoints = 1000;

// Plays the round dealt on `table` (in "bet") through the game's own flow: the bets of case `k`
// placed by clicks, the button, the ticks, and at every wait the strategy's choice from the
// solved case, which must already know it; the player reads the dealer view's tooltip when the
// case does. Returns the round's net, or nothing when the case did not know a choice.
std::optional<int> PlayRound(game::Table table, const SolvedCases& solved, std::size_t k);

}  // namespace odds::testing
