#include "tests/support/region_inspection.h"

#include "platform/region_record.h"

namespace platform {

bool PtInRegion(RegionHandle region, int x, int y) {
    return RectsContain(RegionRects(region), x, y);
}

}  // namespace platform
