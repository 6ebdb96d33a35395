#include "brute_force.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "round_player.h"

namespace odds::testing {

namespace {

using Group = std::vector<game::Table>;
// What the player sees: the phase, the hand in play and the rank in every slot but the dealer's.
// A player who reads the tooltips sees the dealer's total as well.
using Seen = std::array<int, game::kSlotCount + 3>;

constexpr int kHiddenSlot = -2;
constexpr int kHitBelow = 17;  // the fixed strategy, written out again from its name

Seen SeenOf(const game::TableState& state, Sight sight) {
    Seen seen{};
    seen[0] = state.Pphase == game::kPhaseGet0 ? 1 : 0;
    seen[1] = state.Phand;
    seen[2] = sight == Sight::kTooltip ? state.Ptotal[game::kDealerHand] : kHiddenSlot;
    for (int slot = 0; slot < game::kSlotCount; ++slot) {
        const bool faceDown =
            game::HandOfSlot(slot) == game::kDealerHand && state.Pphase != game::kPhaseGet0;
        const int code = state.Pslot[slot];
        // Ranks, not codes: the pack's suits are handed out in deck order, so a suit would
        // tell where in the deck a card lay, and thereby something of the face-down card.
        seen[3 + slot] = faceDown                   ? kHiddenSlot
                         : code == game::kEmptySlot ? code
                                                    : game::RankIndex(code);
    }
    return seen;
}

// Ticks until the table waits for the player or the round is settled.
void Advance(game::Table& table) {
    for (int tick = 0; tick < 100 && table.state.Pphase != game::kPhaseGet0; ++tick) {
        table.Tick();
        if (table.state.Pphase == game::kPhaseGetB) {
            return;
        }
    }
}

void Choose(game::Table& table, bool hit) {
    if (hit) {
        table.ClickHand(table.state.Phand);
    } else {
        table.StepRound();
    }
    Advance(table);
}

// Every distinct order of the pack's ranks put into the unseen positions; the rest of the deck
// follows in code order, each code used once as in a real deck.
template <typename Visit>
void ForEachDeck(const std::vector<int>& fixed, std::vector<int> pack, Visit visit) {
    std::sort(pack.begin(), pack.end());
    do {
        std::array<int, game::kDeckSize> deck{};
        std::array<bool, game::kDeckSize> used{};
        std::size_t next = 0;
        for (std::size_t position = 0; position < fixed.size(); ++position) {
            const int rank = fixed[position] == kUnseen ? pack[next++] : fixed[position];
            int code = rank;
            while (used[code]) {
                code += 13;
            }
            used[code] = true;
            deck[position] = code;
        }
        std::size_t position = fixed.size();
        for (int code = 0; code < game::kDeckSize; ++code) {
            if (!used[code]) {
                deck[position++] = code;
            }
        }
        visit(deck);
    } while (std::next_permutation(pack.begin(), pack.end()));
}

class Solver {
  public:
    explicit Solver(const BruteForce& rules) : rules_(rules) {}

    // The sum of the round's net over the group, whose tables all show the same sight.
    std::int64_t Total(const Group& group) const {
        const game::TableState& shown = group.front().state;
        if (shown.Pphase == game::kPhaseGet0) {
            std::int64_t sum = 0;
            for (const game::Table& table : group) {
                sum += table.state.Ppoint - kAmplePoints;
            }
            return sum;
        }
        if (rules_.strategy == Strategy::kAlwaysStand) {
            return After(group, false);
        }
        if (rules_.strategy == Strategy::kHitBelow17) {
            return After(group, shown.Ptotal[shown.Phand] < kHitBelow);
        }
        return std::max(After(group, true), After(group, false));
    }

    // The sum over the group when every table makes the same choice now.
    std::int64_t After(const Group& group, bool hit) const {
        std::map<Seen, Group> next;
        for (game::Table table : group) {
            Choose(table, hit);
            next[SeenOf(table.state, rules_.sight)].push_back(table);
        }
        std::int64_t sum = 0;
        for (const auto& [sight, tables] : next) {
            sum += Total(tables);
        }
        return sum;
    }

  private:
    const BruteForce& rules_;
};

struct Dealt {
    std::map<Seen, Group> bySight;
    std::int64_t orders = 0;
};

Dealt DealAll(const BruteForce& rules, game::NoEffects& effects, SeededRandom& random,
              const std::vector<int>& fixed, const std::vector<int>& pack,
              const std::vector<bool>& earlier) {
    Dealt dealt;
    ForEachDeck(fixed, pack, [&](const std::array<int, game::kDeckSize>& deck) {
        game::Table table(effects, random);
        table.state.Ppoint = kAmplePoints;
        table.state.Pdeck = deck;
        table.DealOpening();
        const std::optional<int> dealer =
            rules.sight == Sight::kTooltip
                ? std::optional<int>(
                      ClassOf(table.state.Pslot[game::FirstSlotOf(game::kDealerHand)]))
                : std::nullopt;
        for (int h = 0; h < game::kPlayerHandCount; ++h) {
            const int opening = ClassOf(table.state.Pslot[game::FirstSlotOf(h)]);
            for (int click = 0; click < rules.rule.BetOn(h, opening, dealer); ++click) {
                table.ClickHand(h);
            }
        }
        table.StepRound();
        Advance(table);
        for (const bool hit : earlier) {
            Choose(table, hit);
        }
        dealt.bySight[SeenOf(table.state, rules.sight)].push_back(table);
        ++dealt.orders;
    });
    return dealt;
}

}  // namespace

Exact BruteForce::Round(const std::vector<int>& pack) const {
    game::NoEffects effects;
    SeededRandom random(0);
    const Dealt dealt =
        DealAll(*this, effects, random, std::vector<int>(pack.size(), kUnseen), pack, {});
    const Solver solver(*this);
    Exact exact;
    exact.orders = dealt.orders;
    for (const auto& [sight, group] : dealt.bySight) {
        exact.netSum += solver.Total(group);
    }
    return exact;
}

BruteForce::AtWait BruteForce::Wait(const std::vector<int>& fixed, const std::vector<int>& pack,
                                    const std::vector<bool>& earlier) const {
    game::NoEffects effects;
    SeededRandom random(0);
    const Dealt dealt = DealAll(*this, effects, random, fixed, pack, earlier);
    AtWait wait;
    if (dealt.bySight.size() != 1) {
        return wait;
    }
    const Group& group = dealt.bySight.begin()->second;
    wait.table = group.front().state;
    wait.ok = wait.table.Pphase == game::kPhaseGetB;
    const Solver solver(*this);
    wait.hit = {solver.After(group, true), dealt.orders};
    wait.stand = {solver.After(group, false), dealt.orders};
    return wait;
}

}  // namespace odds::testing
