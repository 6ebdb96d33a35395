#include "rgn/rgn_data.h"

#include <cstring>

namespace mod_RGN_Data {
namespace {

std::array<platform::RegionData, PieceCount> table{};  // all zero until filled

// One row: a header for a single rectangle and that rectangle first in the buffer; the second
// rectangle of the buffer stays zero.
void Fill(int piece, const rgn::PieceRect& r) {
    platform::RegionData& row = table[static_cast<std::size_t>(piece)];
    row.rdh.dwSize = sizeof(platform::RegionDataHeader);
    row.rdh.iType = platform::kRegionDataRectangles;
    row.rdh.nCount = 1;
    row.rdh.nRgnSize = sizeof(platform::Rect);
    row.rdh.rcBound = {r.left, r.top, r.right, r.bottom};
    std::memcpy(row.Buffer, &row.rdh.rcBound, sizeof(platform::Rect));
}

}  // namespace

const std::array<platform::RegionData, PieceCount>& RGNPieceData = table;
bool RGNLoaded = false;

void LoadRGNData() {
    for (int piece = 0; piece < PieceCount; ++piece) {
        Fill(piece, rgn::PieceRectOf(piece));
    }
}

}  // namespace mod_RGN_Data
