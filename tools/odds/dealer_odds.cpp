#include "tools/odds/dealer_odds.h"

#include <string>

#include "game/points.h"
#include "tools/odds/table_walk.h"

namespace odds {

namespace {

constexpr int kKeyBits = 32;  // a pool key
constexpr std::uint64_t kUnknownDealer = kClassCount;

// The dealer's hand once the table has played the dealer's turn with these cards to draw.
game::TableState PlayDealerTurn(int first, int second, int third) {
    game::Table table = NewTable();
    table.state.Pphase = std::string(game::kPhaseGet);
    table.state.Phand = game::kDealerHand;
    table.state.Pslot[game::FirstSlotOf(game::kDealerHand)] = CodeOf(first);
    table.state.Pnext = 0;
    table.state.Pdeck[0] = CodeOf(second);
    table.state.Pdeck[1] = CodeOf(third);
    // A turn takes a tick a card; the bound only stops a table that never moves on.
    for (int tick = 0; tick < 10 && table.state.Phand == game::kDealerHand; ++tick) {
        table.Tick();
    }
    return table.state;
}

// How many cards of each class the pool holds.
std::array<std::int64_t, kClassCount> CardsLeft(const Pool& pool) {
    std::array<std::int64_t, kClassCount> left{};
    for (int cls = 0; cls < kClassCount; ++cls) {
        left[cls] = pool.Count(cls);
    }
    return left;
}

}  // namespace

DealerOdds::DealerOdds() {
    for (int first = 0; first < kClassCount; ++first) {
        for (int second = 0; second < kClassCount; ++second) {
            for (int third = 0; third < kClassCount; ++third) {
                const game::TableState turn = PlayDealerTurn(first, second, third);
                const int total = turn.Ptotal[game::kDealerHand];
                if (turn.Phand == game::kDealerHand || turn.Pnext == 0 || turn.Pnext > 2) {
                    // a dealer that never finishes, draws nothing, or a fourth card
                    TableChangedItsTakes();
                }
                if (turn.Pnext == 1) {
                    twoCards_[first][second] = total;
                } else {
                    twoCards_[first][second] = kDrawsOn;
                    threeCards_[first][second][third] = total;
                }
            }
        }
    }
    std::array<int, game::kHandCount> bets{};
    bets[0] = 1;
    for (int player = 0; player <= kMaxTotal; ++player) {
        for (int dealer = 0; dealer <= kMaxTotal; ++dealer) {
            std::array<int, game::kHandCount> totals{};
            totals[0] = player;
            totals[game::kDealerHand] = dealer;
            outcome_[player][dealer] = game::NetOfRound(totals, bets);
        }
    }
}

long double DealerOdds::HandValue(const Pool& unseen, int total, std::optional<int> dealer) {
    return ValuesFor(unseen, dealer)[total];
}

const DealerOdds::Values& DealerOdds::ValuesFor(const Pool& unseen, std::optional<int> dealer) {
    const std::uint64_t key =
        static_cast<std::uint64_t>(dealer ? *dealer : kUnknownDealer) << kKeyBits | unseen.Key();
    if (const std::uint32_t* found = index_.Find(key)) {
        return values_[*found];
    }
    const auto [finals, ways] = dealer ? FinalTotals(unseen, *dealer) : FinalTotals(unseen);
    const long double perWay = 1.0L / static_cast<long double>(ways);
    Values values{};
    for (int player = 0; player <= kMaxTotal; ++player) {
        std::int64_t net = 0;
        for (int final = 0; final <= kMaxTotal; ++final) {
            net += finals[final] * outcome_[player][final];
        }
        values[player] = static_cast<long double>(net) * perWay;
    }
    index_.Insert(key, static_cast<std::uint32_t>(values_.size()));
    values_.push_back(values);
    return values_.back();
}

// The dealer's first card unseen: of the size x (size - 1) x (size - 2) ordered ways of dealing
// three cards from the pool, in how many the dealer ends on each total. Whole numbers keep the
// dealer's odds exact up to the two roundings that turn them into chances, and they are much
// faster to add than long doubles.
std::pair<DealerOdds::Ways, std::int64_t> DealerOdds::FinalTotals(const Pool& unseen) const {
    std::array<std::int64_t, kClassCount> left = CardsLeft(unseen);
    // A hand done at two cards stands for every third card the pool could have given it.
    const std::int64_t size = unseen.Size();
    const std::int64_t thirds = size - 2;
    Ways finals{};
    for (int first = 0; first < kClassCount; ++first) {
        if (left[first] == 0) {
            continue;
        }
        const std::int64_t waysFirst = left[first]--;
        AddAfterFirst(left, first, waysFirst, thirds, finals);
        ++left[first];
    }
    return {finals, size * (size - 1) * (size - 2)};
}

// The dealer's first card known: the same over the size x (size - 1) ways of dealing the second
// and third card from the pool.
std::pair<DealerOdds::Ways, std::int64_t> DealerOdds::FinalTotals(const Pool& unseen,
                                                                  int first) const {
    std::array<std::int64_t, kClassCount> left = CardsLeft(unseen);
    // A hand done at two cards stands for every third card the pool could have given it.
    const std::int64_t size = unseen.Size();
    const std::int64_t thirds = size - 1;
    Ways finals{};
    AddAfterFirst(left, first, 1, thirds, finals);
    return {finals, size * (size - 1)};
}

void DealerOdds::AddAfterFirst(std::array<std::int64_t, kClassCount>& left, int first,
                               std::int64_t waysFirst, std::int64_t thirds, Ways& finals) const {
    for (int second = 0; second < kClassCount; ++second) {
        const std::int64_t waysTwo = waysFirst * left[second];
        if (waysTwo == 0) {
            continue;
        }
        if (twoCards_[first][second] != kDrawsOn) {
            finals[twoCards_[first][second]] += waysTwo * thirds;
            continue;
        }
        --left[second];
        const auto& totals = threeCards_[first][second];
        for (int third = 0; third < kClassCount; ++third) {
            finals[totals[third]] += waysTwo * left[third];
        }
        ++left[second];
    }
}

}  // namespace odds
