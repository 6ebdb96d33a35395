#pragma once

namespace game {

// Where the shuffle gets its randomness. The window supplies a clock-seeded generator; tests
// supply scripted values so that a deck can be predicted.
struct RandomSource {
    virtual ~RandomSource() = default;
    virtual double Next() = 0;  // uniform in [0, 1)
};

}  // namespace game
