#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/effects.h"
#include "game/random_source.h"
#include "game/table.h"
#include "game/table_state.h"
#include "tests/support/random_sources.h"

namespace game::testing {

// Rank indexes, for writing hands readably.
constexpr int kAce = 0, kTwo = 1, kThree = 2, kFour = 3, kFive = 4, kSix = 5, kSeven = 6,
              kEight = 7, kNine = 8, kTen = 9, kJack = 10, kQueen = 11, kKing = 12;

using testsupport::ScriptedRandom;

// Records every effect in order as text ("redraw", "timer:on", "tooltip:20Pt.", "gameover",
// "close"); the hooks let a test act from inside an effect, as nested event handling does.
class RecordingEffects : public Effects {
  public:
    void RedrawViews() override {
        ++redraws;
        log.push_back("redraw");
        if (onRedraw) {
            onRedraw();
        }
    }
    void SetTimerEnabled(bool on) override { log.push_back(on ? "timer:on" : "timer:off"); }
    void SetStatusToolTip(const std::string& text) override {
        tooltip = text;
        log.push_back("tooltip:" + text);
    }
    void ShowGameOver() override {
        log.push_back("gameover");
        if (onGameOver) {
            onGameOver();
        }
    }
    void StorePoints(std::int32_t points) override {
        log.push_back("store:" + std::to_string(points));
    }
    void CloseForm1() override { log.push_back("close"); }

    int redraws = 0;
    std::string tooltip;
    std::vector<std::string> log;
    std::function<void()> onRedraw;
    std::function<void()> onGameOver;
};

// A deck whose first cards have the given ranks (suits assigned so that every code is used
// once), followed by the unused codes in order.
inline std::array<int, kDeckSize> DeckOfRanks(std::initializer_list<int> ranks) {
    std::array<bool, kDeckSize> used{};
    std::array<int, kDeckSize> deck{};
    int n = 0;
    for (const int rank : ranks) {
        int code = rank;
        while (code < kDeckSize && used[code]) {
            code += 13;
        }
        if (code >= kDeckSize) {
            ADD_FAILURE() << "more than four cards of rank " << rank;
            return deck;
        }
        used[code] = true;
        deck[n++] = code;
    }
    for (int code = 0; code < kDeckSize; ++code) {
        if (!used[code]) {
            deck[n++] = code;
        }
    }
    return deck;
}

// A table with points, a scripted deck, the opening deal done and the given bets placed
// directly, so that a test starts in "bet" with exactly the cards it names.
struct ScriptedTable {
    ScriptedTable(std::int32_t points, std::initializer_list<int> ranks,
                  std::array<int, kHandCount> bets = {}) {
        table.state.Ppoint = points;
        table.ResetTable();
        table.state.Pdeck = DeckOfRanks(ranks);
        table.state.Pphase = std::string(kPhaseBet);
        table.DealOpening();
        table.state.Pbet = bets;
        effects.log.clear();
        effects.redraws = 0;
    }
    int CardsOf(int hand) const {
        const int first = FirstSlotOf(hand);
        return static_cast<int>(std::count_if(table.state.Pslot.begin() + first,
                                              table.state.Pslot.begin() + first + kCardsPerHand,
                                              [](int code) { return code != kEmptySlot; }));
    }

    ScriptedRandom random;
    RecordingEffects effects;
    Table table{effects, random};
};

}  // namespace game::testing
