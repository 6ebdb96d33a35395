#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "game/table_state.h"
#include "tools/odds/dealer_odds.h"
#include "tools/odds/round_odds.h"

namespace odds {

// A player hand as the player sees it while a hand waits.
struct SeenHand {
    int bet = 0;
    Hand cards;
};
using SeenTable = std::array<SeenHand, game::kPlayerHandCount>;

// The three player hands written as on the command line, one word each: an optional bet and a
// colon, then the cards in the order dealt, such as "1:T6", "7" or "K75". Cards are A, 2 to 9,
// T (or 10), J, Q and K, in either case. Either the table or what is wrong with the words.
std::variant<SeenTable, std::string> ParseSeenTable(std::span<const std::string_view> words);

// The spot of the hand that waits, with every card not on the table unseen; or why the round
// flow never shows this table while a hand waits. With `dealerTotal`, the total the dealer
// view's tooltip shows (the one card's: 2 to 10, 11 for an ace), that card is seen too.
std::variant<Spot, std::string> SpotOf(const SeenTable& table,
                                       std::optional<int> dealerTotal = std::nullopt);

// The expected net of the whole round for each choice at the spot, in points, with the best play
// of the later hands, knowing what the spot knows of the dealer's card; the finished hands count
// at what they are worth now.
Choices RoundChoices(DealerOdds& dealer, const SeenTable& table, const Spot& spot);

// The name of a value class as the odds print it: A, 2 to 9, T for every ten-valued card.
char ClassName(int cls);

}  // namespace odds
