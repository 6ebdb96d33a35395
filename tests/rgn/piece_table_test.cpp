// The piece table as region records.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/regions.h"
#include "rgn/rgn_data.h"

namespace {

TEST(PieceTable, EveryRowIsOneRectangleRecord) {
    mod_RGN_Data::LoadRGNData();
    for (int piece = 0; piece < mod_RGN_Data::PieceCount; ++piece) {
        SCOPED_TRACE(piece);
        const platform::RegionData& row =
            mod_RGN_Data::RGNPieceData[static_cast<std::size_t>(piece)];
        EXPECT_EQ(row.rdh.dwSize, 32u);
        EXPECT_EQ(row.rdh.iType, 1u);
        EXPECT_EQ(row.rdh.nCount, 1u);
        EXPECT_EQ(row.rdh.nRgnSize, 16u);
        platform::Rect rects[2];
        std::memcpy(rects, row.Buffer, sizeof rects);
        EXPECT_EQ(std::memcmp(&rects[0], &row.rdh.rcBound, sizeof(platform::Rect)), 0);
        EXPECT_EQ(rects[1].left | rects[1].top | rects[1].right | rects[1].bottom, 0);
    }
    // Byte layout as the region call reads it: the bound at 16, the first rectangle at 32.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&mod_RGN_Data::RGNPieceData[3]);
    std::int32_t right = 0;
    std::memcpy(&right, bytes + 32 + 8, sizeof right);
    EXPECT_EQ(right, 10);
}

TEST(PieceTable, LoadingAgainLeavesTheSameTable) {
    mod_RGN_Data::LoadRGNData();
    const auto before = mod_RGN_Data::RGNPieceData;
    mod_RGN_Data::LoadRGNData();
    EXPECT_EQ(std::memcmp(before.data(), mod_RGN_Data::RGNPieceData.data(), sizeof before), 0);
}

}  // namespace
