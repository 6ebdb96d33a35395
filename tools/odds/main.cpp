// kobanto-odds: the exact odds of Kobanto's rules, for a player who leaves the dealer's card
// unseen and for one who reads its total from the dealer view's tooltip.
//   kobanto-odds edge                          the house edge per point bet, both ways
//   kobanto-odds spot [--dealer TOTAL] H0 H1 H2  the expected net of each choice for the hand
//                                              that waits
//   kobanto-odds chart [--by-dealer]           the best choice by the hand's total for a bet on
//                                              hand 0, blind or by the dealer's total
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tools/odds/report.h"
#include "tools/odds/seen_table.h"

namespace {

constexpr int kUsageError = 2;

constexpr std::string_view kUsage =
    "usage: kobanto-odds edge\n"
    "       kobanto-odds spot [--dealer TOTAL] HAND0 HAND1 HAND2\n"
    "       kobanto-odds chart [--by-dealer]\n"
    "\n"
    "A hand is its bet and a colon, if it has one, then its cards in the order dealt: A, 2 to 9,\n"
    "T (or 10), J, Q, K. The dealer's card is face down and left out; its total, which the\n"
    "dealer's tooltip shows (2 to 10, 11 for an ace), goes with --dealer. Example, hand 1 waits:\n"
    "  kobanto-odds spot 7K 1:T6 5\n"
    "  kobanto-odds spot --dealer 10 7K 1:T6 5\n";

int Usage(const std::string& problem) {
    if (!problem.empty()) {
        std::fprintf(stderr, "kobanto-odds: %s\n", problem.c_str());
    }
    std::fputs(kUsage.data(), stderr);
    return kUsageError;
}

std::optional<int> ReadNumber(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

int Spot(std::vector<std::string_view> words) {
    std::optional<int> dealerTotal;
    if (!words.empty() && words[0] == "--dealer") {
        if (words.size() < 2 || !(dealerTotal = ReadNumber(words[1]))) {
            return Usage("--dealer takes the dealer's total, 2 to 11");
        }
        words.erase(words.begin(), words.begin() + 2);
    }
    const auto table = odds::ParseSeenTable(words);
    if (const std::string* error = std::get_if<std::string>(&table)) {
        return Usage(*error);
    }
    const odds::SeenTable& seen = std::get<odds::SeenTable>(table);
    const auto spot = odds::SpotOf(seen, dealerTotal);
    if (const std::string* error = std::get_if<std::string>(&spot)) {
        return Usage(*error);
    }
    odds::DealerOdds dealer;
    const odds::Spot& waiting = std::get<odds::Spot>(spot);
    std::fputs(odds::SpotReport(seen, waiting, odds::RoundChoices(dealer, seen, waiting)).c_str(),
               stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) {
        return Usage("");
    }
    const std::vector<std::string_view> rest(args.begin() + 1, args.end());
    if (args[0] == "edge" && rest.empty()) {
        const odds::OpeningsByDealer hand0 = odds::Hand0ByDealer();
        const odds::SolvedCases solved(odds::EdgeCases(hand0), odds::SolvedCases::Keep::kFigures);
        std::fputs(odds::EdgeReport(solved, hand0).c_str(), stdout);
        return 0;
    }
    if (args[0] == "chart" && rest.empty()) {
        std::fputs(odds::ChartReport().c_str(), stdout);
        return 0;
    }
    if (args[0] == "chart" && rest.size() == 1 && rest[0] == "--by-dealer") {
        std::fputs(odds::ChartByDealerReport().c_str(), stdout);
        return 0;
    }
    if (args[0] == "spot") {
        return Spot(rest);
    }
    return Usage("unknown command or extra words");
}
