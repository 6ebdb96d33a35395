#pragma once

// The piece table: one region record per piece, the rectangle of the piece's image that shows.

#include <array>

#include "platform/regions.h"
#include "rgn/pieces.h"

namespace mod_RGN_Data {

inline constexpr int PieceCount = rgn::kPieceCount;

// Row i belongs to piece i. Every row is zero until LoadRGNData fills the table, and nothing
// else writes it: the rest of the program sees it read-only.
extern const std::array<platform::RegionData, PieceCount>& RGNPieceData;

// Set once the table has been filled; the first canvas prepared tests and sets it.
extern bool RGNLoaded;

// Fills the 38 rows, in index order.
void LoadRGNData();

}  // namespace mod_RGN_Data
