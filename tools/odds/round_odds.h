#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "game/table.h"
#include "game/table_state.h"
#include "tools/odds/cards.h"
#include "tools/odds/dealer_odds.h"
#include "tools/odds/memo_table.h"
#include "tools/odds/table_walk.h"

namespace odds {

// How the player decides when a hand with a bet waits for one more card or a stand.
enum class Strategy {
    kBest,         // whatever gives the round the higher expected net, given what is seen
    kAlwaysStand,  // never take the card
    kHitBelow17,   // take it while the hand totals 16 or less
};

using Bets = std::array<int, game::kPlayerHandCount>;
// The value class of each player hand's opening card.
using Openings = std::array<int, game::kPlayerHandCount>;

// The bets are placed once the opening cards lie face up: the bet on each hand, by the value
// class of its own opening card and, for a player who reads it, of the dealer's card.
class BetRule {
  public:
    BetRule() = default;
    // The same bets whatever the opening cards.
    static BetRule Fixed(const Bets& bets);
    // `bet` on hand `hand` when it opens with one of `classes`, whatever the dealer's card.
    BetRule& BetWhenOpening(int hand, std::initializer_list<int> classes, int bet);
    // `bet` on hand `hand` when it opens with `opening` and the dealer's tooltip shows a card
    // of class `dealer`. A player who does not read the tooltip places no such bet.
    BetRule& BetWhenSeen(int hand, int opening, int dealer, int bet);

    int BetOn(int hand, int opening, std::optional<int> dealer) const {
        return bets_[hand][opening][dealer ? *dealer : kUnseenDealer];
    }
    bool operator==(const BetRule&) const = default;

  private:
    static constexpr int kUnseenDealer = kClassCount;
    // [hand][opening][dealer's card, or kUnseenDealer]
    std::array<std::array<std::array<int, kClassCount + 1>, kClassCount>, game::kPlayerHandCount>
        bets_{};
};

// A hand with a bet waiting for the player, as the player sees the table.
struct Spot {
    int hand = 0;               // 0..2
    Hand cards;                 // its two cards
    Openings openings{};        // the opening card of every hand; those of the later hands count
    std::optional<int> dealer;  // the dealer's card, when its total is read from the tooltip
    Pool unseen;                // every card not seen, the dealer's unless it is read
};

// The expected net of the hands from the waiting one on, for each choice, with the strategy's
// play afterwards. The hands before it are finished and worth the same whatever is chosen.
struct Choices {
    long double hit = 0;
    long double stand = 0;
};

// The exact odds of a round under one way of betting, strategy and sight, from the cards still
// unseen. The round is played on the game's own table: the opening deal, the bets, every tick,
// the hit and the stand are the table's, and wherever the table takes a card the odds follow
// each card the unseen pool can give, with its chance. Every value is an expectation over all the
// ways the unseen cards can come, remembered per state of the table and composition of the pool,
// since many orders of the same cards lead to the same spot. A hand is valued against the
// dealer once the table has finished it; the walk stops where the table turns to the dealer.
//
// Arithmetic: long double, whose unit roundoff is u = 2^-64 (5.4e-20). The dealer's odds stay
// whole-number counts until two roundings turn them into chances. Every value above them is a
// chance-weighted sum of at most ten values, at most ten levels deep (four opening cards, then
// at most two draws for each player hand), each level adding at most 12u of the largest value,
// so a figure for a point on each hand is off by less than 10 x 12u x 3 points < 2e-17.
class RoundOdds {
  public:
    // With `rememberChoices`, the best choice at every spot worked out stays for KnownHits.
    RoundOdds(DealerOdds& dealer, const BetRule& rule, Strategy strategy,
              Sight sight = Sight::kBlind, bool rememberChoices = true);

    // The expected net of a whole round dealt from `deck`, in points.
    long double RoundValue(const Pool& deck = Pool::FullDeck());
    // The part of it that comes from the rounds in which the dealer's card is read as `dealer`
    // (every round when the sight reads nothing and `dealer` is nothing), so that threads can
    // share a round out by the dealer's card.
    long double PartValue(std::optional<int> dealer, const Pool& deck = Pool::FullDeck());
    // The expected net of the rounds in which hand 0 opens with `opening` and, when the sight
    // reads it, the dealer's card is `dealer`.
    long double ValueWhenOpening(int opening, std::optional<int> dealer,
                                 const Pool& deck = Pool::FullDeck());
    // The expected sum of the bets placed in a round.
    long double ExpectedStake(const Pool& deck = Pool::FullDeck()) const;
    Choices ChoicesAt(const Spot& spot);
    // The strategy's decision at the spot.
    bool Hits(const Spot& spot);
    // The decision without computing anything, so that threads may share a RoundOdds for
    // reading: nothing when the best choice at the spot has not been worked out yet.
    std::optional<bool> KnownHits(const Spot& spot) const;

    // Frees the values worked out, its dealer's odds among them, and keeps the choices found.
    void ForgetValues();

    const BetRule& Rule() const { return rule_; }
    Sight SightOf() const { return sight_; }

  private:
    // Calls visit(table, chance, unseen) for every opening deal from `deck` with the bets of the
    // rule placed and the button pressed: the table of the first tick.
    template <typename Visit>
    void ForEachRound(const Pool& deck, Visit visit) const;
    // The table waiting at the spot; the hands before it are finished and hold no bet.
    game::Table TableAt(const Spot& spot) const;
    // The strategy's own rule; nothing for the best choice, which needs the values.
    std::optional<bool> RuleHits(const game::Table& table) const;
    // The expected net of the hands from the one in play on, from `table` on.
    long double Play(const game::Table& table, const Pool& unseen);
    // The same after one step of the table, which may take a card.
    template <typename Step>
    long double After(const game::Table& table, const Pool& unseen, Step step);
    long double HitValue(const game::Table& table, const Pool& unseen);
    long double StandValue(const game::Table& table, const Pool& unseen);
    // What the strategy makes of the hand that waits.
    long double Decided(const game::Table& table, const Pool& unseen);

    DealerOdds& dealer_;
    BetRule rule_;
    Strategy strategy_;
    Sight sight_;
    bool rememberChoices_;
    MemoTable<long double> values_;
    MemoTable<bool> bestHits_;  // the best choice at every spot worked out
};

}  // namespace odds
