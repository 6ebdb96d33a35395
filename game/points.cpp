#include "game/points.h"

#include <limits>

namespace game {

std::int32_t AddPoints(std::int32_t points, std::int64_t change) {
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    // |change| is tiny in play; clamping it first keeps the sum itself from overflowing.
    if (change > kHigh - kLow) {
        change = kHigh - kLow;
    } else if (change < kLow - kHigh) {
        change = kLow - kHigh;
    }
    const std::int64_t sum = static_cast<std::int64_t>(points) + change;
    if (sum > kHigh) {
        return static_cast<std::int32_t>(kHigh);
    }
    if (sum < kLow) {
        return static_cast<std::int32_t>(kLow);
    }
    return static_cast<std::int32_t>(sum);
}

std::int64_t PointsLeft(std::int32_t points, const std::array<int, kHandCount>& bets) {
    std::int64_t left = points;
    for (int h = 0; h < kPlayerHandCount; ++h) {
        left -= bets[h];
    }
    return left;
}

int NextBet(int bet, std::int64_t pointsLeft) {
    if (pointsLeft > 0) {
        return bet >= kMaxBet ? 0 : bet + 1;
    }
    return 0;
}

std::string PointsText(std::int64_t points) {
    return std::to_string(points) + "Pt.";
}

int NetOfRound(const std::array<int, kHandCount>& totals, const std::array<int, kHandCount>& bets) {
    constexpr int kBust = 21;
    const int dealer = totals[kDealerHand];
    int net = 0;
    for (int h = 0; h < kPlayerHandCount; ++h) {
        const int player = totals[h];
        if (player > kBust) {
            net -= bets[h];
        } else if (dealer > kBust || player > dealer) {
            net += bets[h];
        } else if (player < dealer) {
            net -= bets[h];
        }
    }
    return net;
}

std::string_view ResultOf(int net) {
    if (net > 0) {
        return kResultWin;
    }
    if (net < 0) {
        return kResultLost;
    }
    return kResultDraw;
}

}  // namespace game
