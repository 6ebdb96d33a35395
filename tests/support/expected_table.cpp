#include "tests/support/expected_table.h"

#include <string>

#include "rgn/rgn_data.h"
#include "rgn/rgn_pictures.h"

namespace testsupport {
namespace {

const platform::Rect& PieceRect(int piece) {
    if (!mod_RGN_Data::RGNLoaded) {
        mod_RGN_Data::LoadRGNData();
        mod_RGN_Data::RGNLoaded = true;
    }
    return mod_RGN_Data::RGNPieceData[static_cast<std::size_t>(piece)].rdh.rcBound;
}

void Paint(platform::Image& table, const view::Placement& p) {
    const platform::Rect& r = PieceRect(p.piece);
    const platform::Image& picture = frm_RGN_Picture::pPicture(p.piece);
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const int tx = p.x + x;
            const int ty = p.y + y;
            if (tx >= 0 && ty >= 0 && tx < table.width && ty < table.height) {
                table.pixels[static_cast<std::size_t>(ty * table.width + tx)] = picture.At(x, y);
            }
        }
    }
}

}  // namespace

platform::Image BareTable() {
    platform::Image table{
        kTableSize, kTableSize,
        std::vector<platform::Color>(kTableSize * kTableSize, platform::Rgb(0, 128, 0))};
    for (int i = 0; i < kTableSize; ++i) {
        for (const auto& [x, y] :
             {std::pair{i, 0}, {i, kTableSize - 1}, {0, i}, {kTableSize - 1, i}}) {
            table.pixels[static_cast<std::size_t>(y * kTableSize + x)] = platform::Rgb(0, 196, 0);
        }
    }
    return table;
}

platform::Image ExpectedTable(const view::TableLayoutResult& layout) {
    platform::Image table = BareTable();
    for (const auto& view : layout.views) {
        for (const view::Placement& p : view) {
            Paint(table, p);
        }
    }
    return table;
}

platform::Image ExpectedTable(const game::TableState& state) {
    return ExpectedTable(view::TableLayout(state));
}

int DifferingPixels(const platform::Image& a, const platform::Image& b) {
    if (a.width != b.width || a.height != b.height) {
        return a.width * a.height + b.width * b.height;
    }
    int count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        count += a.pixels[i] != b.pixels[i] ? 1 : 0;
    }
    return count;
}

std::string DifferenceMap(const platform::Image& a, const platform::Image& b) {
    std::string map;
    for (int y = 0; y < a.height && y < b.height; ++y) {
        for (int x = 0; x < a.width && x < b.width; ++x) {
            map += a.At(x, y) == b.At(x, y) ? '.' : '#';
        }
        map += '\n';
    }
    return map;
}

}  // namespace testsupport
