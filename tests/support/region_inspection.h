#pragma once

// What tests need of regions and brushes beyond what the program uses: making a rectangle region
// directly, reading a region's pixels, and counting the live objects to prove that nothing leaks.
// They read the runtime's one handle table, the same on every backend.

#include <vector>

#include "platform/regions.h"

namespace platform {

// A new region of one rectangle (empty when right <= left or bottom <= top); 0 on coordinates
// beyond +-2^29.
RegionHandle CreateRectRgn(int left, int top, int right, int bottom);

// The region's rectangles, top to bottom and left to right; empty for an unknown handle. A region
// a window owns is the one given to it.
std::vector<Rect> RegionRects(RegionHandle region);
bool PtInRegion(RegionHandle region, int x, int y);

// How many regions and brushes exist now (made and not yet released, the ones that windows own
// included; stock objects not counted).
int LiveRegionCount();
int LiveBrushCount();

}  // namespace platform
