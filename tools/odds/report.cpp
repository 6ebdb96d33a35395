#include "tools/odds/report.h"

#include <cstdio>
#include <map>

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

}  // namespace

std::string EdgeReport(const SolvedCases& solved) {
    using Kind = EdgeCase::Kind;
    std::string text =
        "House edge per point bet, exact, for a uniformly shuffled deck (above 0: the house wins)\n"
        "\n";
    text += Format("%-22s", "");
    for (const Strategy strategy : kStrategies) {
        text += Format("%14s", StrategyName(strategy).c_str());
    }
    std::string openings;
    std::string byOpening;
    std::string rule;
    for (std::size_t i = 0; i < solved.Size(); ++i) {
        const EdgeCase& edgeCase = solved.Case(i);
        switch (edgeCase.kind) {
            case Kind::kFixedBets:
                if (edgeCase.strategy == kStrategies[0]) {
                    text += "\n" + Format("%-22s", edgeCase.bets.c_str());
                }
                text += Format("%12.4Lf %%", 100 * solved.HouseEdge(i));
                break;
            case Kind::kHand0Opening:
                openings += Format("%8c", ClassName(edgeCase.opening));
                byOpening += Format(" %+7.4Lf", -solved.HouseEdge(i));
                break;
            case Kind::kOpeningRule:
                rule +=
                    Format("%s, best play:\nhouse edge %.4Lf %%, %+.4Lf points a round\n",
                           edgeCase.bets.c_str(), 100 * solved.HouseEdge(i), solved.RoundValue(i));
                break;
        }
    }
    text += "\n";
    if (!byOpening.empty()) {
        text +=
            "\nThe bets are placed with the opening cards face up. The expected net of a point on "
            "hand 0\nalone, best play, by its opening card:\n" +
            openings + "\n" + byOpening + "\n";
    }
    if (!rule.empty()) {
        text += "\n" + rule;
    }
    return text;
}

namespace {

// The chart's spots: a point on hand 0 alone, its two cards and the opening cards of hands 1 and
// 2, which count the same either way round and are listed once, lowest first.
struct ChartSpot {
    Spot spot;
    long double chance;
};

std::vector<ChartSpot> Hand0Spots() {
    std::vector<ChartSpot> spots;
    for (int first = 0; first < kClassCount; ++first) {
        for (int other1 = 0; other1 < kClassCount; ++other1) {
            for (int other2 = other1; other2 < kClassCount; ++other2) {
                for (int second = 0; second < kClassCount; ++second) {
                    Pool unseen = Pool::FullDeck();
                    long double chance = other1 == other2 ? 1 : 2;
                    for (const int cls : {first, other1, other2, second}) {
                        chance *= unseen.Chance(cls);
                        unseen.Remove(cls);
                    }
                    if (chance > 0) {
                        const Openings openings{first, other1, other2};
                        spots.push_back({{0, Hand(first).With(second), openings, unseen}, chance});
                    }
                }
            }
        }
    }
    return spots;
}

// One row of the chart: a total, hard or soft.
struct ChartRow {
    long double hitChance = 0;
    long double standChance = 0;
    // The hand's cards in the order dealt -> the other two opening cards seen with them.
    std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> hits, stands;

    bool Hits() const { return hitChance > standChance; }
    const auto& Exceptions() const { return Hits() ? stands : hits; }
};

using ChartRows = std::map<std::pair<bool, int>, ChartRow>;  // by (soft, total)

ChartRows BestChoices() {
    DealerOdds dealer;
    RoundOdds odds(dealer, BetRule::Fixed({1, 0, 0}), Strategy::kBest);
    ChartRows rows;
    for (const auto& [spot, chance] : Hand0Spots()) {
        ChartRow& row = rows[{spot.cards.Soft(), spot.cards.Total()}];
        const bool hits = odds.Hits(spot);
        (hits ? row.hitChance : row.standChance) += chance;
        (hits ? row.hits : row.stands)[{spot.cards.Card(0), spot.cards.Card(1)}].push_back(
            {spot.openings[1], spot.openings[2]});
    }
    return rows;
}

std::string Exceptions(const ChartRow& row) {
    std::string text;
    for (const auto& [cards, others] : row.Exceptions()) {
        const Hand hand = Hand(cards.first).With(cards.second);
        text += Format("  %s of %s %s when hands 1 and 2 show", TotalName(hand).c_str(),
                       CardsName(hand).c_str(), row.Hits() ? "stands" : "takes a card");
        for (std::size_t i = 0; i < others.size(); ++i) {
            text += Format("%s %c %c", i == 0 ? "" : ",", ClassName(others[i].first),
                           ClassName(others[i].second));
        }
        text += "\n";
    }
    return text;
}

}  // namespace

std::string ChartReport() {
    const ChartRows rows = BestChoices();
    std::string text =
        "Best choice for a point on hand 0 alone: H take one more card, S stand.\n"
        "Seen: the hand and the opening cards of hands 1 and 2; the dealer's card lies face "
        "down.\n"
        "Soft: an ace counts 1 and the 10 added at the end is in the total (A 6 is soft 17);\n"
        "an ace that brought the hand to 17-21 counts 11 for good (6 A is hard 17).\n\n"
        "total  hard  soft\n";
    std::string footnotes;
    const auto cell = [&](bool soft, int total) -> std::string {
        const auto found = rows.find({soft, total});
        if (found == rows.end()) {
            return "    ";
        }
        const ChartRow& row = found->second;
        footnotes += Exceptions(row);
        return Format("  %c%c", row.Hits() ? 'H' : 'S', row.Exceptions().empty() ? ' ' : '*');
    };
    for (int total = 4; total <= 21; ++total) {
        const std::string hard = cell(false, total);
        const std::string soft = cell(true, total);
        std::string row = Format("%4d  %s  %s", total, hard.c_str(), soft.c_str());
        row.erase(row.find_last_not_of(' ') + 1);
        text += row + "\n";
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
    text +=
        Format("%d cards unseen, the dealer's face-down card among them.\n", spot.unseen.Size());
    text += "Expected net of the round in points, with the best play afterwards:\n";
    text += Format("  take a card  %+.6Lf\n  stand        %+.6Lf\n", choices.hit, choices.stand);
    const bool hits = choices.hit > choices.stand;
    const long double margin = hits ? choices.hit - choices.stand : choices.stand - choices.hit;
    text += Format("Better: %s, by %.6Lf points.\n", hits ? "take a card" : "stand", margin);
    return text;
}

}  // namespace odds
