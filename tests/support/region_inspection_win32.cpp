// Regions and brushes of the Win32 backend, read from its handle table.

#include "platform/region_record.h"
#include "platform/win32/gdi_objects.h"
#include "tests/support/region_inspection.h"

namespace platform {

RegionHandle CreateRectRgn(int left, int top, int right, int bottom) {
    if (!InRegionRange(left) || !InRegionRange(top) || !InRegionRange(right) ||
        !InRegionRange(bottom)) {
        return RegionHandle{};
    }
    HRGN native = right <= left || bottom <= top ? ::CreateRectRgn(0, 0, 0, 0)
                                                 : ::CreateRectRgn(left, top, right, bottom);
    return native ? win32::Gdi().regions.Add(win32::RegionObject{native, nullptr}) : RegionHandle{};
}

std::vector<Rect> RegionRects(RegionHandle region) {
    const win32::RegionObject* r = win32::Gdi().regions.Find(region);
    return r ? win32::RegionObjectRects(*r) : std::vector<Rect>{};
}

int LiveRegionCount() {
    return win32::Gdi().LiveRegions();
}
int LiveBrushCount() {
    return win32::Gdi().LiveBrushes();
}

}  // namespace platform
