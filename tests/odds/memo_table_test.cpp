#include <gtest/gtest.h>

#include <cstdint>

#include "tools/odds/memo_table.h"

namespace odds::testing {
namespace {

// Keys that crowd one another: 0, the largest key, and runs that differ only in their high
// bits, which the table's hash must still spread; every one stays findable as the table grows.
TEST(MemoTable, FindsEveryKeyStoredAcrossGrowthAndNoOther) {
    MemoTable<int> table;
    EXPECT_EQ(table.Find(0), nullptr);
    constexpr std::uint64_t kLargest = (std::uint64_t{1} << 63) - 1;
    constexpr int kRun = 5000;
    table.Insert(0, -1);
    table.Insert(kLargest, -2);
    for (int i = 1; i < kRun; ++i) {
        table.Insert(static_cast<std::uint64_t>(i) << 32, i);
    }
    EXPECT_EQ(table.Size(), static_cast<std::size_t>(kRun + 1));
    ASSERT_NE(table.Find(0), nullptr);
    EXPECT_EQ(*table.Find(0), -1);
    ASSERT_NE(table.Find(kLargest), nullptr);
    EXPECT_EQ(*table.Find(kLargest), -2);
    for (int i = 1; i < kRun; ++i) {
        const int* found = table.Find(static_cast<std::uint64_t>(i) << 32);
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(*found, i);
        EXPECT_EQ(table.Find((static_cast<std::uint64_t>(i) << 32) + 1), nullptr) << i;
    }
    EXPECT_EQ(table.Find(static_cast<std::uint64_t>(kRun) << 32), nullptr);
}

}  // namespace
}  // namespace odds::testing
