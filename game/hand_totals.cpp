#include "game/hand_totals.h"

#include "game/table_state.h"

namespace game {

int CardValue(int code) {
    const int value = RankIndex(code) + 1;
    return value > 10 ? 10 : value;
}

HandCount CountHand(std::span<const int> slots) {
    HandCount count;
    for (const int code : slots) {
        if (code == kEmptySlot) {
            continue;
        }
        int value = CardValue(code);
        if (value == 1) {
            if (IsStandingTotal(count.total + 11)) {
                value = 11;
            } else {
                count.soft = true;
            }
        }
        count.total += value;
    }
    if (count.soft && count.total < 12) {
        count.total += 10;
    }
    return count;
}

}  // namespace game
