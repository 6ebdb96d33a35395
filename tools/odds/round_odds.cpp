#include "tools/odds/round_odds.h"

#include <string>

namespace odds {

namespace {

constexpr int kPoolBits = 32;
constexpr int kHandBits = 2;
constexpr int kClassBits = 4;
constexpr std::uint64_t kNoClass = (1u << kClassBits) - 1;  // an empty slot, an unseen card
constexpr int kHitBelow = 17;  // the fixed strategy's own threshold, not the house rule

std::uint64_t ClassKey(int code) {
    return code == game::kEmptySlot ? kNoClass : static_cast<std::uint64_t>(ClassOf(code));
}

// Everything of the table that the rest of the round depends on: the hand in play, whether it
// waits, its cards, the opening cards of the later hands, the dealer's card when it is seen, and
// the unseen pool. The finished hands are valued already; their cards are out of the pool.
std::uint64_t StateKey(const game::TableState& state, std::optional<int> dealer,
                       const Pool& unseen) {
    const int hand = state.Phand;
    std::uint64_t key = 0;
    for (int h = game::kPlayerHandCount - 1; h > hand; --h) {
        key = (key << kClassBits) | ClassKey(state.Pslot[game::FirstSlotOf(h)]);
    }
    for (int card = game::kCardsPerHand - 1; card >= 0; --card) {
        key = (key << kClassBits) | ClassKey(state.Pslot[game::FirstSlotOf(hand) + card]);
    }
    key = (key << kClassBits) | (dealer ? static_cast<std::uint64_t>(*dealer) : kNoClass);
    key = (key << 1) | (state.Pphase == game::kPhaseGetB ? 1u : 0u);
    key = (key << kHandBits) | static_cast<std::uint64_t>(hand);
    return (key << kPoolBits) | unseen.Key();
}

bool BetsFrom(int hand, const game::TableState& state) {
    for (int h = hand; h < game::kPlayerHandCount; ++h) {
        if (state.Pbet[h] > 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

BetRule BetRule::Fixed(const Bets& bets) {
    BetRule rule;
    for (int h = 0; h < game::kPlayerHandCount; ++h) {
        for (auto& byDealer : rule.bets_[h]) {
            byDealer.fill(bets[h]);
        }
    }
    return rule;
}

BetRule& BetRule::BetWhenOpening(int hand, std::initializer_list<int> classes, int bet) {
    for (const int cls : classes) {
        bets_[hand][cls].fill(bet);
    }
    return *this;
}

BetRule& BetRule::BetWhenSeen(int hand, int opening, int dealer, int bet) {
    bets_[hand][opening][dealer] = bet;
    return *this;
}

RoundOdds::RoundOdds(DealerOdds& dealer, const BetRule& rule, Strategy strategy, Sight sight,
                     bool rememberChoices)
    : dealer_(dealer),
      rule_(rule),
      strategy_(strategy),
      sight_(sight),
      rememberChoices_(rememberChoices) {}

template <typename Visit>
void RoundOdds::ForEachRound(const Pool& deck, Visit visit) const {
    const auto deal = [](game::Table& table) { table.DealOpening(); };
    ForEachDeal(NewTable(), deck, sight_, deal,
                [&](const game::Table& opened, long double chance, const Pool& unseen) {
                    game::Table table = opened;
                    const std::optional<int> dealer = DealerSeen(table.state, sight_);
                    for (int h = 0; h < game::kPlayerHandCount; ++h) {
                        const int opening = ClassOf(table.state.Pslot[game::FirstSlotOf(h)]);
                        for (int click = 0; click < rule_.BetOn(h, opening, dealer); ++click) {
                            table.ClickHand(h);
                        }
                    }
                    table.StepRound();
                    visit(table, chance, unseen);
                });
}

long double RoundOdds::RoundValue(const Pool& deck) {
    long double value = 0;
    ForEachRound(deck, [&](const game::Table& table, long double chance, const Pool& unseen) {
        value += chance * Play(table, unseen);
    });
    return value;
}

long double RoundOdds::PartValue(std::optional<int> dealer, const Pool& deck) {
    long double value = 0;
    ForEachRound(deck, [&](const game::Table& table, long double chance, const Pool& unseen) {
        if (DealerSeen(table.state, sight_) == dealer) {
            value += chance * Play(table, unseen);
        }
    });
    return value;
}

long double RoundOdds::ValueWhenOpening(int opening, std::optional<int> dealer, const Pool& deck) {
    long double value = 0;
    long double chanceOfIt = 0;
    ForEachRound(deck, [&](const game::Table& table, long double chance, const Pool& unseen) {
        if (ClassOf(table.state.Pslot[0]) == opening && DealerSeen(table.state, sight_) == dealer) {
            value += chance * Play(table, unseen);
            chanceOfIt += chance;
        }
    });
    return value / chanceOfIt;
}

long double RoundOdds::ExpectedStake(const Pool& deck) const {
    long double stake = 0;
    ForEachRound(deck, [&](const game::Table& table, long double chance, const Pool&) {
        for (int h = 0; h < game::kPlayerHandCount; ++h) {
            stake += chance * table.state.Pbet[h];
        }
    });
    return stake;
}

long double RoundOdds::Play(const game::Table& table, const Pool& unseen) {
    // With no bet left to play, nothing of the rest of the round changes the net: every
    // finished hand is valued already.
    if (!BetsFrom(table.state.Phand, table.state)) {
        return 0;
    }
    const auto next = [&] {
        return table.state.Pphase == game::kPhaseGetB
                   ? Decided(table, unseen)
                   : After(table, unseen, [](game::Table& t) { t.Tick(); });
    };
    // Only the turn of a hand that holds its opening card alone is remembered: many orders of
    // the earlier cards lead there, while every later state of the turn has but one way in.
    if (table.state.Pslot[game::FirstSlotOf(table.state.Phand) + 1] != game::kEmptySlot) {
        return next();
    }
    const std::uint64_t key = StateKey(table.state, DealerSeen(table.state, sight_), unseen);
    if (const long double* found = values_.Find(key)) {
        return *found;
    }
    const long double value = next();
    values_.Insert(key, value);
    return value;
}

template <typename Step>
long double RoundOdds::After(const game::Table& table, const Pool& unseen, Step step) {
    long double value = 0;
    ForEachDeal(table, unseen, sight_, step,
                [&](const game::Table& after, long double chance, const Pool& rest) {
                    const game::TableState& state = after.state;
                    long double finished = 0;
                    const int done = std::min(state.Phand, game::kPlayerHandCount);
                    for (int h = table.state.Phand; h < done; ++h) {
                        if (state.Pbet[h] > 0) {
                            finished +=
                                state.Pbet[h] *
                                dealer_.HandValue(rest, state.Ptotal[h], DealerSeen(state, sight_));
                        }
                    }
                    value += chance * (finished + Play(after, rest));
                });
    return value;
}

long double RoundOdds::HitValue(const game::Table& table, const Pool& unseen) {
    return After(table, unseen, [](game::Table& t) { t.ClickHand(t.state.Phand); });
}

long double RoundOdds::StandValue(const game::Table& table, const Pool& unseen) {
    return After(table, unseen, [](game::Table& t) { t.StepRound(); });
}

std::optional<bool> RoundOdds::RuleHits(const game::Table& table) const {
    switch (strategy_) {
        case Strategy::kBest:
            return std::nullopt;
        case Strategy::kAlwaysStand:
            return false;
        case Strategy::kHitBelow17:
            return table.state.Ptotal[table.state.Phand] < kHitBelow;
    }
    return std::nullopt;
}

long double RoundOdds::Decided(const game::Table& table, const Pool& unseen) {
    if (const std::optional<bool> hits = RuleHits(table)) {
        return *hits ? HitValue(table, unseen) : StandValue(table, unseen);
    }
    const long double hit = HitValue(table, unseen);
    const long double stand = StandValue(table, unseen);
    const bool hits = hit > stand;  // a tie stands
    if (rememberChoices_) {
        bestHits_.Insert(StateKey(table.state, DealerSeen(table.state, sight_), unseen), hits);
    }
    return hits ? hit : stand;
}

void RoundOdds::ForgetValues() {
    values_ = {};
    dealer_.Forget();
}

game::Table RoundOdds::TableAt(const Spot& spot) const {
    game::Table table = NewTable();
    game::TableState& state = table.state;
    state.Pphase = std::string(game::kPhaseGetB);
    state.Phand = spot.hand;
    state.Pnext = 0;
    for (int h = 0; h < game::kPlayerHandCount; ++h) {
        state.Pslot[game::FirstSlotOf(h)] = CodeOf(spot.openings[h]);
        state.Pbet[h] = h < spot.hand ? 0 : rule_.BetOn(h, spot.openings[h], spot.dealer);
        ++state.Pnext;
    }
    for (int card = 0; card < spot.cards.Size(); ++card) {
        state.Pslot[game::FirstSlotOf(spot.hand) + card] = CodeOf(spot.cards.Card(card));
    }
    state.Pnext += spot.cards.Size();
    // Read or not, the dealer holds one card; unseen, it is a stand-in nothing reads.
    state.Pslot[game::FirstSlotOf(game::kDealerHand)] = CodeOf(spot.dealer.value_or(kTenClass));
    ++state.Pnext;
    table.CountHands();
    return table;
}

Choices RoundOdds::ChoicesAt(const Spot& spot) {
    const game::Table table = TableAt(spot);
    return {HitValue(table, spot.unseen), StandValue(table, spot.unseen)};
}

bool RoundOdds::Hits(const Spot& spot) {
    if (const std::optional<bool> hits = KnownHits(spot)) {
        return *hits;
    }
    const Choices choices = ChoicesAt(spot);
    return choices.hit > choices.stand;
}

std::optional<bool> RoundOdds::KnownHits(const Spot& spot) const {
    const game::Table table = TableAt(spot);
    if (const std::optional<bool> hits = RuleHits(table)) {
        return hits;
    }
    if (const bool* hits =
            bestHits_.Find(StateKey(table.state, DealerSeen(table.state, sight_), spot.unseen))) {
        return *hits;
    }
    return std::nullopt;
}

}  // namespace odds
