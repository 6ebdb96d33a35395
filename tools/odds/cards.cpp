/*
 * Keeps count of the cards left by class, with all ten-valued ranks sharing one class, and scores
 * a hand by handing its cards to the game's own CountHand. Pool's counts pack into an integer key.
 */
#include "tools/odds/cards.h"

#include "game/hand_totals.h"

namespace odds {

namespace {

constexpr int kTenValuedRanks = 4;  // ten, jack, queen, king
constexpr int kSmallClassBits = 3;
constexpr int kTenClassBits = 5;

// The largest count that fits the class's bits in Key: 31 for the tens, 7 for the others. Add
// stops there, since a larger count would spill into its neighbour's bits.
constexpr int Capacity(int cls) {
    return cls == kTenClass ? (1 << kTenClassBits) - 1 : (1 << kSmallClassBits) - 1;
}

game::HandCount CountOf(std::span<const int> classes) {
    // The hand may hold at most kCardsPerHand cards; unused slots stay marked empty.
    std::array<int, game::kCardsPerHand> slots{};
    slots.fill(game::kEmptySlot);
    for (std::size_t i = 0; i < classes.size(); ++i) {
        slots[i] = CodeOf(classes[i]);
    }
    return game::CountHand(slots);
}

}  // namespace

Pool Pool::FullDeck() {
    Pool deck;
    for (int cls = 0; cls < kClassCount; ++cls) {
        deck.counts_[cls] = cls == kTenClass ? kCardsPerRank * kTenValuedRanks : kCardsPerRank;
        deck.size_ += deck.counts_[cls];
    }
    return deck;
}

bool Pool::Remove(int cls) {
    if (counts_[cls] == 0) {
        return false;
    }
    --counts_[cls];
    --size_;
    return true;
}

bool Pool::Add(int cls) {
    if (counts_[cls] == Capacity(cls)) {
        return false;
    }
    ++counts_[cls];
    ++size_;
    return true;
}

std::uint32_t Pool::Key() const {
    std::uint32_t key = static_cast<std::uint32_t>(counts_[kTenClass]);
    for (int cls = 0; cls < kTenClass; ++cls) {
        key = (key << kSmallClassBits) | static_cast<std::uint32_t>(counts_[cls]);
    }
    return key;
}

int Hand::Total() const {
    return CountOf(Cards()).total;
}

bool Hand::Soft() const {
    return CountOf(Cards()).soft;
}

bool Hand::DoneDrawing() const {
    // A full hand is done whatever its total.
    return size_ >= game::kCardsPerHand || game::IsStandingTotal(Total());
}

}  // namespace odds
