#pragma once

// The regions and brushes of one backend, by handle, and the region each shaped window owns.
// Both window-system backends keep their objects in such a table; what a region or a brush is
// (a toolkit region, a system object) is the backend's own, and so is how a window is named.

#include <unordered_map>
#include <utility>

#include "platform/handle_table.h"
#include "platform/handles.h"

namespace platform {

// `Brush` has a `stock` flag: stock brushes are never released and never counted as live.
template <typename Region, typename Brush, typename Window>
struct GdiTable {
    HandleTable<RegionHandle, Region> regions{0x10000};
    HandleTable<BrushHandle, Brush> brushes{0x40000000};
    std::unordered_map<Window, RegionHandle> windowRegions;
    BrushHandle stockWhite{};

    // The stock white brush, made on first use.
    BrushHandle StockWhite(Brush stock) {
        if (stockWhite == BrushHandle{}) {
            stockWhite = brushes.Add(std::move(stock));
        }
        return stockWhite;
    }

    // Regions made and not yet released, the ones windows own included.
    int LiveRegions() const { return regions.Count(); }
    // Brushes made and not yet released, stock brushes not counted.
    int LiveBrushes() {
        int count = 0;
        brushes.ForEach([&count](BrushHandle, const Brush& b) { count += b.stock ? 0 : 1; });
        return count;
    }
};

// The one table of a backend: never destroyed, so that windows that go at the very end of the
// run still find it.
template <typename Table>
Table& TheGdiTable() {
    static Table* const table = new Table;
    return *table;
}

}  // namespace platform
