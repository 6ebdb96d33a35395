#pragma once

#include <span>

namespace game {

// The value of a card before the ace rule: an ace 1, two to nine their number, the rest 10.
int CardValue(int code);

struct HandCount {
    int total = 0;
    bool soft = false;  // an ace was counted as 1
};

// Totals one hand's slots in the order they were dealt, skipping empty slots, under the house's
// ace rule: an ace counts 11 only when that brings the running total to 17..21, and that 11 is
// final; any other ace counts 1, and a hand that ends at 11 or less with such an ace gains 10
// once.
HandCount CountHand(std::span<const int> slots);

// A hand that draws by the house rule stops once it totals this much.
constexpr bool IsStandingTotal(int total) {
    return total >= 17 && total <= 21;
}

}  // namespace game
