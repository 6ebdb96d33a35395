// Regions and brushes of the Qt backend, read from its handle table.

#include <QRect>
#include <QRegion>

#include "platform/qt/gdi_objects.h"
#include "platform/region_record.h"
#include "tests/support/region_inspection.h"

namespace platform {

RegionHandle CreateRectRgn(int left, int top, int right, int bottom) {
    if (!InRegionRange(left) || !InRegionRange(top) || !InRegionRange(right) ||
        !InRegionRange(bottom)) {
        return RegionHandle{};
    }
    return qt::Gdi().regions.Add(
        qt::RegionObject{QRegion(qt::QRectFromEdges(left, top, right, bottom))});
}

std::vector<Rect> RegionRects(RegionHandle region) {
    std::vector<Rect> rects;
    if (const qt::RegionObject* r = qt::Gdi().regions.Find(region)) {
        for (const QRect& q : r->region) {
            rects.push_back({q.left(), q.top(), q.right() + 1, q.bottom() + 1});
        }
    }
    return rects;
}

int LiveRegionCount() {
    return qt::Gdi().LiveRegions();
}
int LiveBrushCount() {
    return qt::Gdi().LiveBrushes();
}

}  // namespace platform
