#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

constexpr int kDeckSize = 52;
constexpr int kSlotCount = 12;
constexpr int kHandCount = 4;        // three player hands and the dealer's
constexpr int kPlayerHandCount = 3;  // hands 0 to 2
constexpr int kDealerHand = 3;
constexpr int kCardsPerHand = 3;
constexpr int kMaxBet = 3;
constexpr int kEmptySlot = 99;

// Phases of a round, as Pphase holds them.
inline constexpr std::string_view kPhaseBet = "bet";
inline constexpr std::string_view kPhaseGet = "get";    // dealing; the player cannot act
inline constexpr std::string_view kPhaseGetB = "getB";  // waiting for the player's hit or stand
inline constexpr std::string_view kPhaseGet0 = "get0";  // settled

// Round results, as Presult holds them.
inline constexpr std::string_view kResultDraw = "draw";
inline constexpr std::string_view kResultWin = "win";
inline constexpr std::string_view kResultLost = "lost";

// A card code is 0..51: thirteen ranks (0 the ace, 1..8 two to nine, 9 ten, 10..12 the court
// cards) in each of the suits spade, club, diamond and heart, black suits first.
constexpr int RankIndex(int code) {
    return code % 13;
}
constexpr int Suit(int code) {
    return code / 13;
}
constexpr int Colour(int code) {
    return code / 26;
}  // 0 black, 1 red

// Hand h owns the slots 3h, 3h+1 and 3h+2, filled in that order.
constexpr int HandOfSlot(int slot) {
    return slot / kCardsPerHand;
}
constexpr int FirstSlotOf(int hand) {
    return hand * kCardsPerHand;
}

struct TableState {
    std::int32_t Ppoint = 0;             // the player's points
    std::string Pphase{kPhaseBet};       // "bet", "get", "getB" or "get0"
    int Phand = 0;                       // hand in play: 0..2 players, 3 dealer, 4 all done
    std::array<int, kHandCount> Pbet{};  // bets 0..3; the dealer's entry stays 0
    std::array<int, kSlotCount> Pslot = [] {
        std::array<int, kSlotCount> emptySlots{};  // not "slots": Qt reserves that word
        emptySlots.fill(kEmptySlot);
        return emptySlots;
    }();
    std::array<int, kDeckSize> Pdeck = [] {
        std::array<int, kDeckSize> deck{};
        for (int i = 0; i < kDeckSize; ++i) {
            deck[i] = i;
        }
        return deck;
    }();
    int Pnext = 0;                         // deck position of the next card to deal
    std::array<int, kHandCount> Ptotal{};  // hand totals, counted by CountHands
    std::array<bool, kHandCount> Psoft{};  // an ace of the hand was counted as 1
    std::string Presult;                   // "draw", "win" or "lost"; empty before any settlement
};

}  // namespace game
