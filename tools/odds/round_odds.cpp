#include "tools/odds/round_odds.h"

namespace odds {

namespace {

constexpr int kPoolBits = 32;
constexpr int kHandBits = 2;
constexpr int kClassBits = 4;
constexpr int kHitBelow = 17;  // the fixed strategy's own threshold, not the house rule

std::uint64_t RestKey(int hand, const Openings& openings, const Pool& unseen) {
    std::uint64_t key = 0;
    for (int h = game::kPlayerHandCount - 1; h >= 0; --h) {
        key = (key << kClassBits) | static_cast<std::uint64_t>(h >= hand ? openings[h] : 0);
    }
    key = (key << kHandBits) | static_cast<std::uint64_t>(hand);
    return (key << kPoolBits) | unseen.Key();
}

std::uint64_t SpotKey(const Spot& spot) {
    std::uint64_t key = 0;
    for (int h = game::kPlayerHandCount - 1; h > spot.hand; --h) {
        key = (key << kClassBits) | static_cast<std::uint64_t>(spot.openings[h]);
    }
    key = (key << kClassBits) | static_cast<std::uint64_t>(spot.cards.Card(1));
    key = (key << kClassBits) | static_cast<std::uint64_t>(spot.cards.Card(0));
    key = (key << kHandBits) | static_cast<std::uint64_t>(spot.hand);
    return (key << kPoolBits) | spot.unseen.Key();
}

}  // namespace

BetRule BetRule::Fixed(const Bets& bets) {
    BetRule rule;
    for (int h = 0; h < game::kPlayerHandCount; ++h) {
        rule.byOpening_[h].fill(bets[h]);
    }
    return rule;
}

BetRule& BetRule::BetWhenOpening(int hand, std::initializer_list<int> classes, int bet) {
    for (const int cls : classes) {
        byOpening_[hand][cls] = bet;
    }
    return *this;
}

RoundOdds::RoundOdds(DealerOdds& dealer, const BetRule& rule, Strategy strategy)
    : dealer_(dealer), rule_(rule), strategy_(strategy) {}

template <typename Visit>
void RoundOdds::ForEachOpening(const Pool& deck, Visit visit) {
    Openings openings{};
    for (openings[0] = 0; openings[0] < kClassCount; ++openings[0]) {
        if (deck.Count(openings[0]) == 0) {
            continue;
        }
        const Pool after0 = deck.Without(openings[0]);
        for (openings[1] = 0; openings[1] < kClassCount; ++openings[1]) {
            if (after0.Count(openings[1]) == 0) {
                continue;
            }
            const Pool after1 = after0.Without(openings[1]);
            for (openings[2] = 0; openings[2] < kClassCount; ++openings[2]) {
                if (after1.Count(openings[2]) == 0) {
                    continue;
                }
                const long double chance = deck.Chance(openings[0]) * after0.Chance(openings[1]) *
                                           after1.Chance(openings[2]);
                visit(openings, chance, after1.Without(openings[2]));
            }
        }
    }
}

long double RoundOdds::RoundValue(const Pool& deck) {
    long double value = 0;
    ForEachOpening(deck, [&](const Openings& openings, long double chance, const Pool& unseen) {
        value += chance * Rest(0, openings, unseen);
    });
    return value;
}

long double RoundOdds::ExpectedStake(const Pool& deck) const {
    long double stake = 0;
    ForEachOpening(deck, [&](const Openings& openings, long double chance, const Pool&) {
        for (int h = 0; h < game::kPlayerHandCount; ++h) {
            stake += chance * rule_.BetOn(h, openings[h]);
        }
    });
    return stake;
}

long double RoundOdds::Rest(int hand, const Openings& openings, const Pool& unseen) {
    // Every hand's worth is counted when it is finished: with no bet left to play, nothing of
    // the rest of the round changes the net.
    bool betsAhead = false;
    for (int h = hand; h < game::kPlayerHandCount; ++h) {
        betsAhead = betsAhead || rule_.BetOn(h, openings[h]) > 0;
    }
    if (!betsAhead) {
        return 0;
    }
    const std::uint64_t key = RestKey(hand, openings, unseen);
    if (const long double* found = rest_.Find(key)) {
        return *found;
    }
    const Hand opening(openings[hand]);
    long double value = 0;
    if (rule_.BetOn(hand, openings[hand]) == 0) {
        value = DrawByHouseRule(hand, opening, openings, unseen);
    } else {
        // The hand's second card, then the player's decision.
        for (int second = 0; second < kClassCount; ++second) {
            if (unseen.Count(second) > 0) {
                const Spot spot{hand, opening.With(second), openings, unseen.Without(second)};
                value += unseen.Chance(second) * Decided(spot);
            }
        }
    }
    rest_.Insert(key, value);
    return value;
}

// A hand without a bet, as the timer deals it: one card a tick, and its turn passes once done.
long double RoundOdds::DrawByHouseRule(int hand, const Hand& cards, const Openings& openings,
                                       const Pool& unseen) {
    long double value = 0;
    for (int next = 0; next < kClassCount; ++next) {
        if (unseen.Count(next) == 0) {
            continue;
        }
        const Hand drawn = cards.With(next);
        const Pool rest = unseen.Without(next);
        value += unseen.Chance(next) * (drawn.DoneDrawing()
                                            ? Rest(hand + 1, openings, rest)
                                            : DrawByHouseRule(hand, drawn, openings, rest));
    }
    return value;
}

long double RoundOdds::StandValue(const Spot& spot) {
    return BetAt(spot) * dealer_.HandValue(spot.unseen, spot.cards.Total()) +
           Rest(spot.hand + 1, spot.openings, spot.unseen);
}

long double RoundOdds::HitValue(const Spot& spot) {
    long double value = 0;
    for (int third = 0; third < kClassCount; ++third) {
        if (spot.unseen.Count(third) == 0) {
            continue;
        }
        const Pool rest = spot.unseen.Without(third);
        value += spot.unseen.Chance(third) *
                 (BetAt(spot) * dealer_.HandValue(rest, spot.cards.With(third).Total()) +
                  Rest(spot.hand + 1, spot.openings, rest));
    }
    return value;
}

Choices RoundOdds::ChoicesAt(const Spot& spot) {
    return {HitValue(spot), StandValue(spot)};
}

std::optional<bool> RoundOdds::RuleHits(const Spot& spot) const {
    switch (strategy_) {
        case Strategy::kBest:
            return std::nullopt;
        case Strategy::kAlwaysStand:
            return false;
        case Strategy::kHitBelow17:
            return spot.cards.Total() < kHitBelow;
    }
    return std::nullopt;
}

long double RoundOdds::Decided(const Spot& spot) {
    if (const std::optional<bool> hits = RuleHits(spot)) {
        return *hits ? HitValue(spot) : StandValue(spot);
    }
    const Choices choices = ChoicesAt(spot);
    const bool hits = choices.hit > choices.stand;  // a tie stands
    bestHits_.Insert(SpotKey(spot), hits);
    return hits ? choices.hit : choices.stand;
}

bool RoundOdds::Hits(const Spot& spot) {
    if (const std::optional<bool> hits = KnownHits(spot)) {
        return *hits;
    }
    const Choices choices = ChoicesAt(spot);
    return choices.hit > choices.stand;
}

std::optional<bool> RoundOdds::KnownHits(const Spot& spot) const {
    if (const std::optional<bool> hits = RuleHits(spot)) {
        return hits;
    }
    if (const bool* hits = bestHits_.Find(SpotKey(spot))) {
        return *hits;
    }
    return std::nullopt;
}

}  // namespace odds
