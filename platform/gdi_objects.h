#pragma once

// The regions, brushes and device contexts behind the program's handles, one table for every
// window system. Only the runtime in platform/ uses it, and the test support that inspects it.

#include <unordered_map>
#include <vector>

#include "platform/handle_table.h"
#include "platform/handles.h"
#include "platform/regions.h"

namespace platform {

namespace backend {
class PixelSurface;
}

struct RegionObject {
    std::vector<Rect> rects;  // in the normal form of rect_list.h
    WindowHandle owner{};     // the window it was given to, if any
};

struct BrushObject {
    Color colour = 0;
    bool stock = false;  // never released
};

struct GdiObjects {
    HandleTable<RegionHandle, RegionObject> regions{0x10000};
    HandleTable<DeviceContext, backend::PixelSurface*> deviceContexts{0x20000000};
    HandleTable<BrushHandle, BrushObject> brushes{0x40000000};
    std::unordered_map<WindowHandle, RegionHandle> windowRegions;
    BrushHandle stockWhite{};

    // Regions made and not yet released, the ones windows own included.
    int LiveRegions() const { return regions.Count(); }
    // Brushes made and not yet released, stock brushes not counted.
    int LiveBrushes();
};

// The one table: never destroyed, so that windows that go at the very end of the run still
// find it.
GdiObjects& Gdi();

// The window has gone: the region it owns goes with it.
void ReleaseWindowRegion(WindowHandle window);
// The shape the window owns (the last SetWindowRgn the system took), or nullptr while it has
// none and shows whole.
const std::vector<Rect>* OwnedWindowShape(WindowHandle window);

}  // namespace platform
