#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tools/odds/seen_table.h"

namespace odds::testing {
namespace {

// What the command line makes of a table: the hand that waits with its total, or the first
// thing that is wrong with the words.
TEST(SeenTable, TheWordsGiveTheWaitingHandOrWhatIsWrong) {
    struct Case {
        std::vector<std::string_view> words;
        int hand;             // the hand that waits, or -1
        int total;            // its total
        int unseen;           // cards not on the table
        const char* problem;  // part of the message when the words are refused
        std::optional<int> dealerTotal = std::nullopt;  // as for --dealer
    };
    const Case cases[] = {
        {{"1:T6", "7", "5"}, 0, 16, 48, ""},
        {{"1:10,6", "7", "5"}, -1, 0, 0, "not a card: ,6"},
        {{"3:a6", "k", "q"}, 0, 17, 48, ""},
        {{"7K", "1:T6", "5"}, 1, 16, 47, ""},
        {{"1:T7", "2:A5", "5"}, 1, 16, 47, ""},   // hand 0 stood on two cards
        {{"1:T73", "9J", "1:44"}, 2, 8, 45, ""},  // hand 0 took a card, hand 1 stopped at 19
        {{"1:6A", "7", "5"}, 0, 17, 48, ""},
        {{"1:T6", "7"}, -1, 0, 0, "three hands"},
        {{"4:T6", "7", "5"}, -1, 0, 0, "a bet is 0 to 3"},
        {{"1:T6X", "7", "5"}, -1, 0, 0, "not a card: X"},
        {{"1:T64", "7", "5"}, -1, 0, 0, "no hand waits"},
        {{"1:T642", "7", "5"}, -1, 0, 0, "at most 3 cards"},
        {{"1:", "7", "5"}, -1, 0, 0, "without cards"},
        {{"1:AA", "AA", "A"}, -1, 0, 0, "more than 4 cards of rank A"},
        {{"T6", "7", "5"}, -1, 0, 0, "no hand waits"},  // no bet: it is not waiting
        {{"1:T6", "1:7", "1:5"}, 0, 16, 48, ""},
        {{"7", "1:T6", "5"}, -1, 0, 0, "hand 0 comes first and is not finished"},
        {{"T7", "1:T6", "5"}, 1, 16, 47, ""},                    // T 7 is 17: the house rule stops
        {{"T75", "1:T6", "5"}, -1, 0, 0, "hand 0 comes first"},  // it would have stopped at 17
        {{"T43", "1:T6", "5"}, 1, 16, 46, ""},  // three cards: done whatever the total
        {{"1:T", "1:T6", "5"}, -1, 0, 0, "hand 0 comes first"},  // a bet hand gets its second card
        {{"1:T6", "7", "5"}, 0, 16, 47, "", 10},
        {{"1:T6", "7", "5"}, 0, 16, 47, "", 11},  // a lone ace totals 11
        {{"1:T6", "7", "5"}, 0, 16, 47, "", 2},
        {{"1:T6", "7", "5"}, -1, 0, 0, "2 to 11: 12", 12},
        {{"1:T6", "7", "5"}, -1, 0, 0, "2 to 11: 1", 1},
        {{"1:AA", "A", "A"}, -1, 0, 0, "no card is left for a dealer's total of 11", 11},
    };
    for (const Case& c : cases) {
        std::string typed;
        for (const std::string_view word : c.words) {
            typed += std::string(word) + " ";
        }
        SCOPED_TRACE(typed);
        const auto parsed = ParseSeenTable(c.words);
        std::string problem;
        if (const std::string* error = std::get_if<std::string>(&parsed)) {
            problem = *error;
        } else {
            const auto spot = SpotOf(std::get<SeenTable>(parsed), c.dealerTotal);
            if (const std::string* error = std::get_if<std::string>(&spot)) {
                problem = *error;
            } else {
                const Spot& waiting = std::get<Spot>(spot);
                EXPECT_EQ(waiting.hand, c.hand);
                EXPECT_EQ(waiting.cards.Total(), c.total);
                EXPECT_EQ(waiting.unseen.Size(), c.unseen);
                EXPECT_EQ(waiting.dealer.has_value(), c.dealerTotal.has_value());
            }
        }
        if (c.hand < 0) {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << "got: " << problem;
            EXPECT_FALSE(problem.empty());
        } else {
            EXPECT_EQ(problem, "");
        }
    }
}

}  // namespace
}  // namespace odds::testing
