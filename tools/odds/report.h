#pragma once

#include <string>
#include <vector>

#include "tools/odds/edge_odds.h"
#include "tools/odds/round_odds.h"
#include "tools/odds/seen_table.h"

namespace odds {

// The house edge per point bet of every case, as a table: a row for each bet pattern, a column
// for each strategy and sight; then the worth of a bet on hand 0 by its opening card, blind and
// by the dealer's total (`hand0`), and the ways of betting by what is seen.
std::string EdgeReport(const SolvedCases& solved, const OpeningsByDealer& hand0);

// The best choice for a bet on hand 0 alone by the hand's total, and every sight of the other
// two opening cards that changes it.
std::string ChartReport();

// The same by the dealer's total, which the dealer's tooltip shows.
std::string ChartByDealerReport();

// The expected net of the round for each choice at the spot, and the better one.
std::string SpotReport(const SeenTable& table, const Spot& spot, const Choices& choices);

}  // namespace odds
