// Regions and brushes of the runtime, read from its handle table.

#include "tests/support/region_inspection.h"

#include "platform/gdi_objects.h"
#include "platform/rect_list.h"

namespace platform {

RegionHandle CreateRectRgn(int left, int top, int right, int bottom) {
    if (!InRegionRange(left) || !InRegionRange(top) || !InRegionRange(right) ||
        !InRegionRange(bottom)) {
        return RegionHandle{};
    }
    return Gdi().regions.Add(RegionObject{NormalizedRects({{left, top, right, bottom}}), {}});
}

std::vector<Rect> RegionRects(RegionHandle region) {
    const RegionObject* r = Gdi().regions.Find(region);
    return r ? r->rects : std::vector<Rect>{};
}

bool PtInRegion(RegionHandle region, int x, int y) {
    return RectsContain(RegionRects(region), x, y);
}

int LiveRegionCount() {
    return Gdi().LiveRegions();
}
int LiveBrushCount() {
    return Gdi().LiveBrushes();
}

}  // namespace platform
