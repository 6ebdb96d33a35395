#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "brute_force.h"
#include "tools/odds/dealer_odds.h"
#include "tools/odds/round_odds.h"
#include "tools/odds/seen_table.h"
#include "tools/odds/table_view.h"

namespace odds::testing {
namespace {

// Rank indexes, for writing packs readably.
constexpr int A = 0, R2 = 1, R3 = 2, R4 = 3, R5 = 4, R6 = 5, R7 = 6, R8 = 7, R9 = 8, T = 9, J = 10,
              Q = 11, K = 12;
constexpr int U = kUnseen;

// The odds are long doubles; the brute force's sums are whole numbers.
constexpr long double kRounding = 1e-15L;

Pool PoolOf(const std::vector<int>& ranks) {
    Pool pool;
    for (const int rank : ranks) {
        pool.Add(ClassOf(rank));
    }
    return pool;
}

// Packs of twelve: four each of three ranks.
const std::vector<int> kAcesFivesTens{A, A, A, A, R5, R5, R5, R5, T, T, T, T};
const std::vector<int> kTwosSixesTens{R2, R2, R2, R2, R6, R6, R6, R6, T, T, T, T};
const std::vector<int> kAcesSevensNines{A, A, A, A, R7, R7, R7, R7, R9, R9, R9, R9};

// Twelve cards are the most a round can take, so a pack of twelve plays every round to its end.
// Each case is checked against every distinct order of its pack dealt through the real table,
// the dealer's face-down card at its own place in the deck, and the best choice found by trying
// both at every wait over all orders that look the same to the player.
TEST(ExactOdds, AWholeRoundAgreesWithEveryOrderOfAPackDealtThroughTheTable) {
    struct Case {
        const char* name;
        std::vector<int> pack;
        BetRule rule;
        Strategy strategy;
        Sight sight = Sight::kBlind;
    };
    const auto fixed = BetRule::Fixed;
    const Case cases[] = {
        {"aces, fives, tens; hand 0", kAcesFivesTens, fixed({1, 0, 0}), Strategy::kBest},
        {"aces, fives, tens; hand 2 after two house hands", kAcesFivesTens, fixed({0, 0, 1}),
         Strategy::kBest},
        {"twos, sixes, tens; all three hands", kTwosSixesTens, fixed({1, 1, 1}), Strategy::kBest},
        {"aces, sevens, nines; hand 1", kAcesSevensNines, fixed({0, 1, 0}), Strategy::kBest},
        {"twos, sixes, tens; all three, hit below 17", kTwosSixesTens, fixed({1, 1, 1}),
         Strategy::kHitBelow17},
        {"aces, fives, tens; hands 0 and 2 of 2 and 3 points, always stand", kAcesFivesTens,
         fixed({2, 0, 3}), Strategy::kAlwaysStand},
        {"aces, fives, tens; bets placed by the opening cards", kAcesFivesTens,
         BetRule()
             .BetWhenOpening(0, {kAceClass, kTenClass}, 2)
             .BetWhenOpening(1, {ClassOf(R5)}, 1)
             .BetWhenOpening(2, {kAceClass}, 3),
         Strategy::kBest},
        {"aces, fives, tens; hand 0, the dealer's total read", kAcesFivesTens, fixed({1, 0, 0}),
         Strategy::kBest, Sight::kTooltip},
        {"twos, sixes, tens; all three, the dealer's total read", kTwosSixesTens, fixed({1, 1, 1}),
         Strategy::kBest, Sight::kTooltip},
        {"aces, sevens, nines; hand 2 after two house hands, the dealer's total read",
         kAcesSevensNines, fixed({0, 0, 1}), Strategy::kBest, Sight::kTooltip},
        {"aces, fives, tens; bets by the opening and the dealer's cards", kAcesFivesTens,
         BetRule()
             .BetWhenSeen(0, kAceClass, kTenClass, 2)
             .BetWhenSeen(0, ClassOf(R5), ClassOf(R5), 1)
             .BetWhenSeen(1, kTenClass, kAceClass, 3)
             .BetWhenOpening(2, {kTenClass}, 1),
         Strategy::kBest, Sight::kTooltip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Exact exact = BruteForce{c.rule, c.strategy, c.sight}.Round(c.pack);
        DealerOdds dealer;
        const long double value =
            RoundOdds(dealer, c.rule, c.strategy, c.sight).RoundValue(PoolOf(c.pack));
        EXPECT_LT(std::fabs(value - exact.Value()), kRounding)
            << "odds " << static_cast<double>(value) << ", every order " << exact.netSum << " / "
            << exact.orders;
    }
}

// A spot as typed on the command line against the table that shows it: the command line's view
// of the spot is the table's, and the expected net of each choice is that of every order of the
// cards still unseen, whatever the earlier hands did.
TEST(ExactOdds, EachChoiceAtASpotAgreesWithEveryOrderOfTheUnseenCards) {
    struct Case {
        const char* name;
        std::vector<std::string_view> words;  // as for "kobanto-odds spot"
        std::vector<int> deck;                // positions 0..11; U takes the pack's cards
        std::vector<bool> earlier;            // the choices at the waits before (true: hit)
        std::vector<int> pack;
        std::optional<int> dealerTotal = std::nullopt;  // as for --dealer, from the tooltip
    };
    const Case cases[] = {
        {"hand 0 waits on 14, bets on all three",
         {"1:95", "1:7", "1:4"},
         {R9, R7, R4, U, R5, U, U, U, U, U, U, U},
         {},
         {A, R3, R6, R6, R8, T, J, Q}},
        {"hand 1 waits on soft 16 after hand 0 stood on 17",
         {"1:T7", "1:A5", "6"},
         {T, A, R6, U, R7, R5, U, U, U, U, U, U},
         {false},
         {R2, R5, R7, R9, T, K, A}},
        {"hand 2 waits on 9 after hand 0 went bust and hand 1 drew to 19",
         {"1:84T", "9J", "2:36"},
         {R8, R9, R3, U, R4, T, J, R6, U, U, U, U},
         {true},
         {A, R2, R7, T, R5}},
        {"hand 0 waits on six, ace: the ace's 11 is final",
         {"1:6A", "7", "3:2"},
         {R6, R7, R2, U, A, U, U, U, U, U, U, U},
         {},
         {A, R3, R5, R7, R9, T, Q, K}},
        {"hand 0 waits on 14 against a dealer's ten read from its tooltip",
         {"1:95", "1:7", "1:4"},
         {R9, R7, R4, K, R5, U, U, U, U, U, U, U},
         {},
         {A, R3, R6, R6, R8, T, J},
         10},
        {"hand 1 waits on soft 16 after hand 0 stood, against a dealer's ace read",
         {"1:T7", "1:A5", "6"},
         {T, A, R6, A, R7, R5, U, U, U, U, U, U},
         {false},
         {R2, R5, R7, R9, T, K},
         11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = ParseSeenTable(c.words);
        ASSERT_TRUE(std::holds_alternative<SeenTable>(parsed));
        const SeenTable& seen = std::get<SeenTable>(parsed);
        const auto typed = SpotOf(seen, c.dealerTotal);
        ASSERT_TRUE(std::holds_alternative<Spot>(typed)) << std::get<std::string>(typed);
        Spot spot = std::get<Spot>(typed);

        const Bets bets{seen[0].bet, seen[1].bet, seen[2].bet};
        const Sight sight = c.dealerTotal ? Sight::kTooltip : Sight::kBlind;
        const BruteForce::AtWait wait =
            BruteForce{BetRule::Fixed(bets), Strategy::kBest, sight}.Wait(c.deck, c.pack,
                                                                          c.earlier);
        ASSERT_TRUE(wait.ok) << "the orders of the pack do not all reach one wait";
        const std::optional<Spot> shown = WaitingSpot(wait.table, sight);
        ASSERT_TRUE(shown);
        EXPECT_EQ(spot.hand, shown->hand);
        EXPECT_EQ(spot.openings, shown->openings);
        EXPECT_EQ(spot.dealer, shown->dealer);
        EXPECT_TRUE(std::ranges::equal(spot.cards.Cards(), shown->cards.Cards()));
        EXPECT_EQ(spot.unseen, shown->unseen);

        spot.unseen = PoolOf(c.pack);
        DealerOdds dealer;
        const Choices choices = RoundChoices(dealer, seen, spot);
        EXPECT_LT(std::fabs(choices.hit - wait.hit.Value()), kRounding);
        EXPECT_LT(std::fabs(choices.stand - wait.stand.Value()), kRounding);
    }
}

}  // namespace
}  // namespace odds::testing
