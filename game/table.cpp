#include "game/table.h"

#include <span>

#include "game/hand_totals.h"
#include "game/points.h"
#include "game/shuffle.h"

namespace game {

Table::Table(Effects& effects, RandomSource& random) : effects_(effects), random_(random) {}

void Table::SetTimer(bool on) {
    timer_enabled_ = on;
    effects_.SetTimerEnabled(on);
}

void Table::ResetTable() {
    FillAndShuffle(state.Pdeck, random_);
    for (int h = 0; h < kPlayerHandCount; ++h) {
        state.Pbet[h] = 0;
    }
    state.Pslot.fill(kEmptySlot);
    state.Pnext = 0;
}

void Table::TakeNextCardInto(int slot) {
    // A round takes at most 12 cards, so the deck cannot run out; the check keeps a misuse of
    // the public state from reading past it.
    if (state.Pnext < 0 || state.Pnext >= kDeckSize) {
        return;
    }
    state.Pslot[slot] = state.Pdeck[state.Pnext];
    ++state.Pnext;
}

void Table::DealOpening() {
    for (int h = 0; h < kHandCount; ++h) {
        TakeNextCardInto(FirstSlotOf(h));
    }
    RefreshTable();
}

void Table::DealCard() {
    const int h = state.Phand;
    if (h >= 0 && h < kHandCount) {
        const int second = FirstSlotOf(h) + 1;
        if (state.Pslot[second] == kEmptySlot) {
            TakeNextCardInto(second);
        } else if (state.Pslot[second + 1] == kEmptySlot) {
            TakeNextCardInto(second + 1);
        }
    }
    RefreshTable();
}

void Table::StepRound() {
    if (state.Pphase == kPhaseBet) {
        state.Phand = 0;
        state.Pphase = kPhaseGet;
        RefreshTable();
        SetTimer(true);
    } else if (state.Pphase == kPhaseGetB) {
        // A stand; it shows with the next redraw.
        ++state.Phand;
        state.Pphase = kPhaseGet;
    } else if (state.Pphase == kPhaseGet0) {
        SetTimer(false);
        state.Phand = 0;
        state.Pphase = kPhaseBet;
        ResetTable();
        DealOpening();
    }
}

void Table::PressTable() {
    if (state.Pphase == kPhaseGetB) {
        StepRound();
    }
}

void Table::PlaceBet(int hand) {
    const int bet = NextBet(state.Pbet[hand], PointsLeft(state.Ppoint, state.Pbet));
    if (bet == state.Pbet[hand]) {
        return;
    }
    state.Pbet[hand] = bet;
    effects_.SetStatusToolTip(PointsText(PointsLeft(state.Ppoint, state.Pbet)));
}

void Table::Hit() {
    // The phase moves on first: the redraw inside DealCard may handle further clicks.
    state.Pphase = kPhaseGet;
    hit_in_progress_ = true;
    DealCard();
    ++state.Phand;
    hit_in_progress_ = false;
}

void Table::ClickHand(int i) {
    if (i < 0 || i >= kPlayerHandCount) {
        return;  // the dealer's hand takes no clicks and is not even redrawn
    }
    if (state.Pphase == kPhaseBet) {
        PlaceBet(i);
    } else if (state.Pphase == kPhaseGetB) {
        if (i != state.Phand) {
            StepRound();
        } else {
            Hit();
        }
    }
    RefreshTable();
}

void Table::Tick() {
    if (hit_in_progress_) {
        return;  // the timer stays on; the next tick finds the hit finished
    }
    SetTimer(false);
    const int h = state.Phand;
    if (h > kDealerHand) {
        state.Pphase = kPhaseGet0;
        SettleRound();
        if (game_over_) {
            return;
        }
        // The timer stays off after a settlement, even if a click handled inside this redraw
        // has already started the next round.
        RefreshTable();
        return;
    }
    if (state.Pbet[h] != 0) {
        if (state.Pslot[FirstSlotOf(h) + 1] == kEmptySlot) {
            state.Pphase = kPhaseGet;
            DealCard();
        } else {
            state.Pphase = kPhaseGetB;
        }
    } else {
        state.Pphase = kPhaseGet;
        DealCard();
        if (state.Pslot[FirstSlotOf(h) + 2] != kEmptySlot || IsStandingTotal(state.Ptotal[h])) {
            ++state.Phand;
        }
    }
    SetTimer(true);
}

void Table::RefreshTable() {
    if (state.Phand > kDealerHand + 1) {
        return;
    }
    CountHands();
    effects_.RedrawViews();
}

void Table::CountHands() {
    const std::span<const int> slots(state.Pslot);
    for (int h = 0; h < kHandCount; ++h) {
        const HandCount count = CountHand(slots.subspan(FirstSlotOf(h), kCardsPerHand));
        state.Ptotal[h] = count.total;
        state.Psoft[h] = count.soft;
    }
}

void Table::SettleRound() {
    game_over_ = false;
    const int net = NetOfRound(state.Ptotal, state.Pbet);
    state.Ppoint = AddPoints(state.Ppoint, net);
    effects_.SetStatusToolTip(PointsText(state.Ppoint));
    effects_.StorePoints(state.Ppoint);
    state.Presult = ResultOf(net);
    if (state.Ppoint > 0) {
        return;
    }
    game_over_ = true;
    effects_.ShowGameOver();
    effects_.CloseForm1();
}

}  // namespace game
