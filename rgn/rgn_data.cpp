#include "rgn/rgn_data.h"

#include <cstring>

namespace mod_RGN_Data {
namespace {

std::array<platform::RGNDATA, PieceCount> table{};  // all zero until filled

// One row: a header for a single rectangle and that rectangle first in the buffer; the second
// rectangle of the buffer stays zero.
void Fill(int piece, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    platform::RGNDATA& row = table[static_cast<std::size_t>(piece)];
    row.rdh.dwSize = sizeof(platform::RGNDATAHEADER);
    row.rdh.iType = platform::RDH_RECTANGLES;
    row.rdh.nCount = 1;
    row.rdh.nRgnSize = sizeof(platform::RECT);
    row.rdh.rcBound = {left, top, right, bottom};
    std::memcpy(row.Buffer, &row.rdh.rcBound, sizeof(platform::RECT));
}

}  // namespace

const std::array<platform::RGNDATA, PieceCount>& RGNPieceData = table;
bool RGNLoaded = false;

void LoadRGNData() {
    Fill(0, 1, 1, 4, 4);    // one coin
    Fill(1, 1, 1, 7, 4);    // two coins
    Fill(2, 1, 1, 10, 4);   // three coins
    Fill(3, 1, 1, 10, 14);  // card back
    for (int suit = 0; suit < 4; ++suit) {
        Fill(4 + suit, 1, 8, 10, 14);  // lower card face: spade, club, diamond, heart
    }
    for (int badge = 0; badge < 4; ++badge) {
        Fill(8 + badge, 5, 3, 27, 13);  // bets, draw, lost, win
    }
    for (int rank = 0; rank < 26; ++rank) {
        Fill(12 + rank, 1, 1, 10, 8);  // upper card face: A..K black, then A..K red
    }
}

}  // namespace mod_RGN_Data
