#pragma once

#include <array>
#include <optional>

#include "game/table.h"
#include "tools/odds/cards.h"

namespace odds {

// What the player knows of the dealer's hand while the player hands are played.
enum class Sight {
    kBlind,    // nothing: the dealer's card lies face down
    kTooltip,  // its total, which the dealer view's tooltip shows over the face-down card
};

// The class of the lone card a hand of this total holds (a lone ace totals 11), or nothing when
// no single card totals that much.
std::optional<int> ClassOfLoneCard(int total);

// The dealer's card as the player knows it at this moment of the round: by its class when the
// tooltip is read, nothing when the card is unseen or the dealer holds more than the one card.
std::optional<int> DealerSeen(const game::TableState& state, Sight sight);

// The game's own table, dealt by the odds instead of a shuffle. It has no window and points
// enough for any bets, and is never reset: the odds put the card of their choice at the deck
// position the table reads next, before every step.
game::Table NewTable();

// Where the cards one step of the table takes go, in the order taken: the slot of each. A step
// takes the same number of cards into the same slots whatever the cards are, which the walk
// checks on every run of it.
struct Takes {
    std::array<int, game::kSlotCount> slots{};
    int count = 0;
};
template <typename Step>
Takes TakesOf(const game::Table& table, Step step);

// Runs `step` on a copy of `table` for every way the cards it takes can come from `unseen`, and
// calls visit(after, chance, rest) with what is left unseen. A card that goes where the player
// cannot see it (the dealer's face-down card, played blind) is not drawn from the pool: it stays
// among the unseen cards, and the table holds a stand-in, whose value nothing reads before the
// dealer's turn. A step that takes no card runs once, with chance 1.
template <typename Step, typename Visit>
void ForEachDeal(const game::Table& table, const Pool& unseen, Sight sight, Step step, Visit visit);

// Stops the program with a message: the table took cards other than the way the walk found.
[[noreturn]] void TableChangedItsTakes();

// Whether the player sees a card dealt into the slot before the dealer's turn.
bool SeenInto(int slot, Sight sight);
// The first slot empty in `before` and holding a card in `after`.
int SlotFilled(const game::TableState& before, const game::TableState& after);

template <typename Step>
Takes TakesOf(const game::Table& table, Step step) {
    // Every deck position the step may read holds its own card, so each slot filled tells
    // which position it came from.
    game::Table probe = table;
    for (int position = probe.state.Pnext; position < game::kDeckSize; ++position) {
        probe.state.Pdeck[position] = position;
    }
    step(probe);
    Takes takes;
    for (int position = table.state.Pnext; position < probe.state.Pnext; ++position) {
        for (int slot = 0; slot < game::kSlotCount; ++slot) {
            if (table.state.Pslot[slot] == game::kEmptySlot &&
                probe.state.Pslot[slot] == position) {
                takes.slots[takes.count++] = slot;
            }
        }
    }
    if (takes.count != probe.state.Pnext - table.state.Pnext) {
        TableChangedItsTakes();
    }
    return takes;
}

namespace detail {

template <typename Step, typename Visit>
void DealFrom(const game::Table& table, const Takes& takes, int taken, game::Table& dealt,
              long double chance, const Pool& unseen, Sight sight, Step& step, Visit& visit) {
    if (taken == takes.count) {
        game::Table after = table;
        after.state.Pdeck = dealt.state.Pdeck;
        step(after);
        if (after.state.Pnext - table.state.Pnext != takes.count) {
            TableChangedItsTakes();
        }
        visit(after, chance, unseen);
        return;
    }
    const int position = table.state.Pnext + taken;
    if (!SeenInto(takes.slots[taken], sight)) {
        dealt.state.Pdeck[position] = CodeOf(kTenClass);  // the stand-in
        DealFrom(table, takes, taken + 1, dealt, chance, unseen, sight, step, visit);
        return;
    }
    for (int cls = 0; cls < kClassCount; ++cls) {
        if (unseen.Count(cls) == 0) {
            continue;
        }
        dealt.state.Pdeck[position] = CodeOf(cls);
        DealFrom(table, takes, taken + 1, dealt, chance * unseen.Chance(cls), unseen.Without(cls),
                 sight, step, visit);
    }
}

}  // namespace detail

template <typename Step, typename Visit>
void ForEachDeal(const game::Table& table, const Pool& unseen, Sight sight, Step step,
                 Visit visit) {
    // Most steps take one card where the player sees it, or none: those are dealt straight
    // away, each class tried in turn. The first run tells which kind of step it is; the rest are
    // checked to be alike.
    const int position = table.state.Pnext;
    if (position < 0 || position >= game::kDeckSize) {
        game::Table after = table;  // the table takes nothing past the deck
        step(after);
        visit(after, 1.0L, unseen);
        return;
    }
    bool first = true;
    for (int cls = 0; cls < kClassCount; ++cls) {
        if (unseen.Count(cls) == 0) {
            continue;
        }
        game::Table after = table;
        after.state.Pdeck[position] = CodeOf(cls);
        step(after);
        const int taken = after.state.Pnext - position;
        if (first) {
            first = false;
            if (taken == 0) {
                visit(after, 1.0L, unseen);
                return;
            }
            if (taken > 1 || !SeenInto(SlotFilled(table.state, after.state), sight)) {
                const Takes takes = TakesOf(table, step);
                game::Table dealt = table;
                detail::DealFrom(table, takes, 0, dealt, 1.0L, unseen, sight, step, visit);
                return;
            }
        } else if (taken != 1) {
            TableChangedItsTakes();
        }
        visit(after, unseen.Chance(cls), unseen.Without(cls));
    }
}

}  // namespace odds
