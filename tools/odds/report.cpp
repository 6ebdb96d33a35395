#include "tools/odds/report.h"

#include <cstdio>
#include <map>
#include <optional>
#include <tuple>

namespace odds {

namespace {

std::string Format(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

std::string CardsName(const Hand& cards) {
    std::string name;
    for (const int cls : cards.Cards()) {
        name += name.empty() ? "" : " ";
        name += ClassName(cls);
    }
    return name;
}

std::string TotalName(const Hand& cards) {
    return Format("%s %d", cards.Soft() ? "soft" : "hard", cards.Total());
}

// The dealer's cards by the total a lone one shows, as the rows of a table by the dealer's
// total: two to ten, then the ace (a lone ace totals 11).
std::vector<int> DealerClassesByTotal() {
    std::vector<int> classes;
    for (int total = 0; total <= kMaxTotal; ++total) {
        if (const std::optional<int> cls = ClassOfLoneCard(total)) {
            classes.push_back(*cls);
        }
    }
    return classes;
}

std::string OpeningsHeader() {
    std::string text;
    for (int opening = 0; opening < kClassCount; ++opening) {
        text += Format("%8c", ClassName(opening));
    }
    return text;
}

std::string RuleLine(const SolvedCases& solved, std::size_t i) {
    return Format("house edge %.4Lf %%, %+.4Lf points a round\n", 100 * solved.HouseEdge(i),
                  solved.RoundValue(i));
}

}  // namespace

std::string EdgeReport(const SolvedCases& solved, const OpeningsByDealer& hand0) {
    using Kind = EdgeCase::Kind;
    std::string text =
        "House edge per point bet, exact, for a uniformly shuffled deck (above 0: the house wins)\n"
        "\n";
    text += Format("%-22s%-42s%s\n%-22s", "", "    the dealer's card unseen", "its total read", "");
    for (const Strategy strategy : kStrategies) {
        text += Format("%14s", StrategyName(strategy).c_str());
    }
    text += Format("%16s", StrategyName(Strategy::kBest).c_str());
    std::string byOpening;
    std::string rules;
    for (std::size_t i = 0; i < solved.Size(); ++i) {
        const EdgeCase& edgeCase = solved.Case(i);
        const bool read = edgeCase.sight == Sight::kTooltip;
        switch (edgeCase.kind) {
            case Kind::kFixedBets:
                if (edgeCase.strategy == kStrategies[0] && !read) {
                    text += "\n" + Format("%-22s", edgeCase.bets.c_str());
                }
                text += Format(read ? "%14.4Lf %%" : "%12.4Lf %%", 100 * solved.HouseEdge(i));
                break;
            case Kind::kHand0Opening:
                byOpening += Format(" %+7.4Lf", -solved.HouseEdge(i));
                break;
            case Kind::kOpeningRule:
                rules += "\n" + edgeCase.bets + ", best play:\n" + RuleLine(solved, i);
                break;
            case Kind::kAheadRule:
                rules +=
                    "\na point on hand 0 where its opening card and the dealer's total promise "
                    "a gain\n(the + entries above), best play, the dealer's total read:\n" +
                    RuleLine(solved, i);
                break;
        }
    }
    text +=
        "\nThe fixed strategies read nothing, so their figures are the same either way.\n"
        "\nThe bets are placed with the opening cards face up. The expected net of a point on "
        "hand 0\nalone, best play, by its opening card:\n" +
        OpeningsHeader() + "\n" + byOpening + "\n";
    text +=
        "\nThe same for a player who reads the dealer's total from its tooltip, by that total:\n"
        "dealer" +
        OpeningsHeader() + "\n";
    for (const int dealer : DealerClassesByTotal()) {
        text += Format("%6d", Hand(dealer).Total());
        for (int opening = 0; opening < kClassCount; ++opening) {
            text += Format(" %+7.4Lf", hand0[dealer][opening]);
        }
        text += "\n";
    }
    return text + rules;
}

namespace {

// The chart's spots: a point on hand 0 alone, its two cards and the opening cards of hands 1 and
// 2, which count the same either way round and are listed once, lowest first; and the dealer's
// card when it is read.
struct ChartSpot {
    Spot spot;
    long double chance;
};

std::vector<ChartSpot> Hand0Spots(Sight sight) {
    std::vector<std::optional<int>> dealers{std::nullopt};
    if (sight == Sight::kTooltip) {
        dealers.assign(1, 0);
        for (int dealer = 1; dealer < kClassCount; ++dealer) {
            dealers.push_back(dealer);
        }
    }
    std::vector<ChartSpot> spots;
    for (const std::optional<int> dealer : dealers) {
        for (int first = 0; first < kClassCount; ++first) {
            for (int other1 = 0; other1 < kClassCount; ++other1) {
                for (int other2 = other1; other2 < kClassCount; ++other2) {
                    for (int second = 0; second < kClassCount; ++second) {
                        Pool unseen = Pool::FullDeck();
                        long double chance = other1 == other2 ? 1 : 2;
                        std::vector<int> seen{first, other1, other2, second};
                        if (dealer) {
                            seen.push_back(*dealer);
                        }
                        for (const int cls : seen) {
                            chance *= unseen.Chance(cls);
                            unseen.Remove(cls);
                        }
                        if (chance > 0) {
                            const Openings openings{first, other1, other2};
                            spots.push_back(
                                {{0, Hand(first).With(second), openings, dealer, unseen}, chance});
                        }
                    }
                }
            }
        }
    }
    return spots;
}

// One cell of the chart: a total, hard or soft, against the dealer's card when it is read.
struct ChartCell {
    long double hitChance = 0;
    long double standChance = 0;
    // The hand's cards in the order dealt -> the other two opening cards seen with them.
    std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> hits, stands;

    bool Hits() const { return hitChance > standChance; }
    const auto& Exceptions() const { return Hits() ? stands : hits; }
};

// By (dealer's card or -1, soft, total).
using ChartCells = std::map<std::tuple<int, bool, int>, ChartCell>;

ChartCells BestChoices(Sight sight) {
    DealerOdds dealer;
    RoundOdds odds(dealer, BetRule::Fixed({1, 0, 0}), Strategy::kBest, sight);
    ChartCells cells;
    for (const auto& [spot, chance] : Hand0Spots(sight)) {
        ChartCell& cell = cells[{spot.dealer.value_or(-1), spot.cards.Soft(), spot.cards.Total()}];
        const bool hits = odds.Hits(spot);
        (hits ? cell.hitChance : cell.standChance) += chance;
        (hits ? cell.hits : cell.stands)[{spot.cards.Card(0), spot.cards.Card(1)}].push_back(
            {spot.openings[1], spot.openings[2]});
    }
    return cells;
}

std::string Exceptions(const ChartCell& cell, std::optional<int> dealer) {
    std::string text;
    for (const auto& [cards, others] : cell.Exceptions()) {
        const Hand hand = Hand(cards.first).With(cards.second);
        text += Format("  %s of %s", TotalName(hand).c_str(), CardsName(hand).c_str());
        if (dealer) {
            text += Format(" against %d", Hand(*dealer).Total());
        }
        text += Format(" %s when hands 1 and 2 show", cell.Hits() ? "stands" : "takes a card");
        for (std::size_t i = 0; i < others.size(); ++i) {
            text += Format("%s %c %c", i == 0 ? "" : ",", ClassName(others[i].first),
                           ClassName(others[i].second));
        }
        text += "\n";
    }
    return text;
}

constexpr int kLowestTotal = 4;  // two twos
constexpr int kHighestTotal = 21;

// "H" or "S", and "*" when some sights of the other hands change the choice; blank when no
// hand of two cards has this total.
std::string CellText(const ChartCells& cells, std::optional<int> dealer, bool soft, int total,
                     std::string& footnotes) {
    const auto found = cells.find({dealer.value_or(-1), soft, total});
    if (found == cells.end()) {
        return "  ";
    }
    const ChartCell& cell = found->second;
    footnotes += Exceptions(cell, dealer);
    return Format("%c%c", cell.Hits() ? 'H' : 'S', cell.Exceptions().empty() ? ' ' : '*');
}

const char* const kSoftNote =
    "Soft: an ace counts 1 and the 10 added at the end is in the total (A 6 is soft 17);\n"
    "an ace that brought the hand to 17-21 counts 11 for good (6 A is hard 17).\n";

std::string Trimmed(std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    return line + "\n";
}

}  // namespace

std::string ChartReport() {
    const ChartCells cells = BestChoices(Sight::kBlind);
    std::string text =
        std::string(
            "Best choice for a point on hand 0 alone: H take one more card, S stand.\n"
            "Seen: the hand and the opening cards of hands 1 and 2; the dealer's card lies face "
            "down.\n") +
        kSoftNote + "\ntotal  hard  soft\n";
    std::string footnotes;
    for (int total = kLowestTotal; total <= kHighestTotal; ++total) {
        const std::string hard = CellText(cells, std::nullopt, false, total, footnotes);
        const std::string soft = CellText(cells, std::nullopt, true, total, footnotes);
        text += Trimmed(Format("%4d    %s    %s", total, hard.c_str(), soft.c_str()));
    }
    if (!footnotes.empty()) {
        text += "\n* except:\n" + footnotes;
    }
    return text;
}

std::string ChartByDealerReport() {
    const ChartCells cells = BestChoices(Sight::kTooltip);
    const std::vector<int> dealers = DealerClassesByTotal();
    std::string text =
        std::string(
            "Best choice for a point on hand 0 alone: H take one more card, S stand.\n"
            "Seen: the hand, the opening cards of hands 1 and 2, and the dealer's total, which "
            "the\ndealer's tooltip shows over its face-down card (11: an ace).\n") +
        kSoftNote;
    std::string footnotes;
    for (const bool soft : {false, true}) {
        text += Format("\n%-6s dealer", soft ? "soft" : "hard");
        for (const int dealer : dealers) {
            text += Format("%4d", Hand(dealer).Total());
        }
        text += "\n";
        for (int total = kLowestTotal; total <= kHighestTotal; ++total) {
            std::string row = Format("%4d       ", total);
            bool any = false;
            for (const int dealer : dealers) {
                const std::string cell = CellText(cells, dealer, soft, total, footnotes);
                any = any || cell != "  ";
                row += "  " + cell;
            }
            if (any) {
                text += Trimmed(row);
            }
        }
    }
    if (!footnotes.empty()) {
        text += "\n* except:\n" + footnotes;
    }
    return text;
}

std::string SpotReport(const SeenTable& table, const Spot& spot, const Choices& choices) {
    std::string text =
        Format("Hand %d waits with %s (%s) and a bet of %d.\n", spot.hand,
               CardsName(spot.cards).c_str(), TotalName(spot.cards).c_str(), table[spot.hand].bet);
    if (spot.dealer) {
        text += Format("The dealer's tooltip shows %d; %d cards unseen.\n",
                       Hand(*spot.dealer).Total(), spot.unseen.Size());
    } else {
        text += Format("%d cards unseen, the dealer's face-down card among them.\n",
                       spot.unseen.Size());
    }
    text += "Expected net of the round in points, with the best play afterwards:\n";
    text += Format("  take a card  %+.6Lf\n  stand        %+.6Lf\n", choices.hit, choices.stand);
    const bool hits = choices.hit > choices.stand;
    const long double margin = hits ? choices.hit - choices.stand : choices.stand - choices.hit;
    text += Format("Better: %s, by %.6Lf points.\n", hits ? "take a card" : "stand", margin);
    return text;
}

}  // namespace odds
