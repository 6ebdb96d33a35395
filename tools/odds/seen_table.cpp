#include "tools/odds/seen_table.h"

#include <cctype>

#include "tools/odds/table_walk.h"

namespace odds {

namespace {

constexpr int kRanks = 13;
constexpr int kTenRank = 9;
constexpr std::string_view kRankLetters = "A23456789TJQK";

// The rank index of the card that starts `text`, and how many characters it takes.
std::optional<std::pair<int, int>> ReadCard(std::string_view text) {
    if (text.starts_with("10")) {
        return std::pair{kTenRank, 2};
    }
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    const std::size_t rank = kRankLetters.find(letter);
    if (rank == std::string_view::npos) {
        return std::nullopt;
    }
    return std::pair{static_cast<int>(rank), 1};
}

std::variant<SeenHand, std::string> ParseHand(std::string_view word,
                                              std::array<int, kRanks>& ranksSeen) {
    SeenHand hand;
    if (const std::size_t colon = word.find(':'); colon != std::string_view::npos) {
        const std::string_view bet = word.substr(0, colon);
        if (bet.size() != 1 || bet[0] < '0' || bet[0] > '0' + game::kMaxBet) {
            return "a bet is 0 to " + std::to_string(game::kMaxBet) + ": " + std::string(word);
        }
        hand.bet = bet[0] - '0';
        word.remove_prefix(colon + 1);
    }
    while (!word.empty()) {
        const std::optional<std::pair<int, int>> card = ReadCard(word);
        if (!card) {
            return "not a card: " + std::string(word);
        }
        if (hand.cards.Size() == game::kCardsPerHand) {
            return "a hand holds at most " + std::to_string(game::kCardsPerHand) + " cards";
        }
        const auto [rank, length] = *card;
        if (++ranksSeen[rank] > kCardsPerRank) {
            return "more than " + std::to_string(kCardsPerRank) + " cards of rank " +
                   kRankLetters[rank];
        }
        hand.cards.Add(ClassOf(rank));
        word.remove_prefix(length);
    }
    if (hand.cards.Size() == 0) {
        return "a hand without cards";
    }
    return hand;
}

// Whether the house rule leaves a hand without a bet holding exactly these cards: the timer
// deals it a second card whatever the first, then one more until it is done.
bool DrawnByTheHouseRule(const Hand& cards) {
    if (cards.Size() < 2) {
        return false;
    }
    Hand dealt = Hand(cards.Card(0)).With(cards.Card(1));
    for (int i = 2; i < cards.Size(); ++i) {
        if (dealt.DoneDrawing()) {
            return false;  // it stopped before this card
        }
        dealt.Add(cards.Card(i));
    }
    return dealt.DoneDrawing();
}

std::string HandName(int h) {
    return "hand " + std::to_string(h);
}

}  // namespace

char ClassName(int cls) {
    return kRankLetters[cls];
}

std::variant<SeenTable, std::string> ParseSeenTable(std::span<const std::string_view> words) {
    if (words.size() != game::kPlayerHandCount) {
        return "three hands, one word each";
    }
    SeenTable table;
    std::array<int, kRanks> ranksSeen{};
    for (int h = 0; h < game::kPlayerHandCount; ++h) {
        auto hand = ParseHand(words[h], ranksSeen);
        if (const std::string* error = std::get_if<std::string>(&hand)) {
            return HandName(h) + ": " + *error;
        }
        table[h] = std::get<SeenHand>(hand);
    }
    return table;
}

std::variant<Spot, std::string> SpotOf(const SeenTable& table, std::optional<int> dealerTotal) {
    // The hands are played in order, so the one that waits is the last with more than its
    // opening card: a hand with a bet that stood on two cards before it is finished.
    int waiting = game::kPlayerHandCount - 1;
    while (waiting >= 0 && table[waiting].cards.Size() < 2) {
        --waiting;
    }
    if (waiting < 0 || table[waiting].bet == 0 || table[waiting].cards.Size() != 2) {
        return std::string("no hand waits: the last hand dealt to must hold a bet and two cards");
    }
    Spot spot;
    spot.hand = waiting;
    spot.unseen = Pool::FullDeck();
    for (int h = 0; h < game::kPlayerHandCount; ++h) {
        const SeenHand& hand = table[h];
        if (h < waiting) {
            const bool finished =
                hand.bet > 0 ? hand.cards.Size() >= 2 : DrawnByTheHouseRule(hand.cards);
            if (!finished) {
                return HandName(h) + " comes first and is not finished";
            }
        }
        for (const int cls : hand.cards.Cards()) {
            spot.unseen.Remove(cls);
        }
        spot.openings[h] = hand.cards.Card(0);
    }
    spot.cards = table[waiting].cards;
    if (dealerTotal) {
        spot.dealer = ClassOfLoneCard(*dealerTotal);
        if (!spot.dealer) {
            return "the dealer's total, of its one card, is 2 to 11: " +
                   std::to_string(*dealerTotal);
        }
        if (!spot.unseen.Remove(*spot.dealer)) {
            return "no card is left for a dealer's total of " + std::to_string(*dealerTotal);
        }
    }
    return spot;
}

Choices RoundChoices(DealerOdds& dealer, const SeenTable& table, const Spot& spot) {
    Bets bets{};
    long double finished = 0;
    for (int h = 0; h < game::kPlayerHandCount; ++h) {
        bets[h] = table[h].bet;
        if (h < spot.hand) {
            finished +=
                bets[h] * dealer.HandValue(spot.unseen, table[h].cards.Total(), spot.dealer);
        }
    }
    RoundOdds odds(dealer, BetRule::Fixed(bets), Strategy::kBest,
                   spot.dealer ? Sight::kTooltip : Sight::kBlind);
    const Choices rest = odds.ChoicesAt(spot);
    return {finished + rest.hit, finished + rest.stand};
}

}  // namespace odds
