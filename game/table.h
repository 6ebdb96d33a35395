#pragma once

#include "game/effects.h"
#include "game/random_source.h"
#include "game/table_state.h"

namespace game {

// The blackjack table and its round flow. The main window owns one, feeds it the button, the
// hand clicks and the timer's ticks, and draws `state` whenever RedrawViews is called.
//
// The player acts at most once per wait: a hit or a stand in "getB" moves the phase to "get", so
// quick further presses (a double click on the table is two presses and a DblClick) cannot stand
// on the following hands, the dealer's included, before the next tick has dealt to them.
class Table {
  public:
    Table(Effects& effects, RandomSource& random);

    TableState state;  // public: the window reads it to draw and loads and stores the points

    // A fresh shuffled deck, no bets, empty slots; no redraw.
    void ResetTable();
    // One card to each hand's first slot (deck positions Pnext onward), then a refresh.
    void DealOpening();
    // The next card to the second or else third slot of hand Phand, then a refresh.
    void DealCard();
    // The button: start play in "bet", stand in "getB", start a new round in "get0".
    void StepRound();
    // A left press on the bare table, outside every view: the button while the game waits for
    // the player, nothing in the other phases.
    void PressTable();
    // A click on hand view i: the bet while betting, a hit (its own hand) or a stand (another
    // player hand) while waiting. The dealer's hand (3) ignores clicks.
    void ClickHand(int i);
    // One tick of the dealing timer.
    void Tick();
    // Counts the hands and redraws, unless the round has run past its last hand.
    void RefreshTable();
    // Ptotal and Psoft from Pslot.
    void CountHands();
    // Pays the bets against the dealer, sets the points, their tooltip and Presult, and ends
    // the game when no points are left.
    void SettleRound();

    bool TimerEnabled() const { return timer_enabled_; }

  private:
    void SetTimer(bool on);
    void PlaceBet(int hand);
    void Hit();
    void TakeNextCardInto(int slot);

    Effects& effects_;
    RandomSource& random_;
    bool timer_enabled_ = false;
    // Set by a settlement that ended the game, so that the tick goes no further even when the
    // close returns.
    bool game_over_ = false;
    // A hit is being dealt. Its redraw processes pending events, so a tick can arrive before
    // the hit has moved on to the next hand; such a tick is left for the next interval.
    bool hit_in_progress_ = false;
};

}  // namespace game
