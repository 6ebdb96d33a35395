#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "game/table_state.h"

namespace odds {

// The rules see a card only through its value, so the odds count cards by value class: the ace,
// two to nine, and the ten-valued cards (the ten and the three court cards).
constexpr int kClassCount = 10;
constexpr int kCardsPerRank = 4;  // one of each suit
constexpr int kAceClass = 0;
constexpr int kNineClass = 8;
constexpr int kTenClass = 9;

constexpr int ClassOf(int code) {
    const int rank = game::RankIndex(code);
    return rank < kTenClass ? rank : kTenClass;
}

// A card code of the class (the spade of that rank), for handing cards to the game's rules.
constexpr int CodeOf(int cls) {
    return cls;
}

// Cards by value class, such as the cards the player has not seen, the dealer's face-down card
// among them.
class Pool {
  public:
    static Pool FullDeck();

    int Count(int cls) const { return counts_[cls]; }
    int Size() const { return size_; }
    // The chance that a card drawn from the pool is of the class.
    long double Chance(int cls) const {
        return static_cast<long double>(counts_[cls]) / static_cast<long double>(size_);
    }
    // False, and no change, when the pool holds no card of the class.
    bool Remove(int cls);
    // False, and no change, beyond what the key can hold (7 of a class, 31 ten-valued cards).
    bool Add(int cls);
    Pool Without(int cls) const {
        Pool rest = *this;
        rest.Remove(cls);
        return rest;
    }
    // The whole pool in 32 bits for the memo tables: 3 bits for each class up to nine, 5 for
    // the ten-valued cards.
    std::uint32_t Key() const;

    bool operator==(const Pool&) const = default;

  private:
    std::array<int, kClassCount> counts_{};
    int size_ = 0;
};

// Up to three cards of one hand by class, in the order they were dealt.
class Hand {
  public:
    Hand() = default;
    explicit Hand(int first) { Add(first); }

    void Add(int cls) { classes_[size_++] = cls; }
    Hand With(int cls) const {
        Hand more = *this;
        more.Add(cls);
        return more;
    }
    int Size() const { return size_; }
    int Card(int i) const { return classes_[i]; }
    std::span<const int> Cards() const {
        return {classes_.data(), static_cast<std::size_t>(size_)};
    }

    // The total the table shows, by the game's own count.
    int Total() const;
    // An ace of the hand counted as 1, by the game's own count.
    bool Soft() const;
    // A hand that draws by the house rule takes no more cards: three cards, or a total of 17..21.
    bool DoneDrawing() const;

  private:
    std::array<int, game::kCardsPerHand> classes_{};
    int size_ = 0;
};

}  // namespace odds
