// Regions, brushes and device contexts, kept here as rectangle lists, colours and in-memory
// images for every window system alike. Only a window's shape reaches the system, through the
// backend (backend/window_shape.h), and always from a list checked and normalized here: the
// system never sees the caller's bytes or a stale handle.

#include "platform/regions.h"

#include <cstring>
#include <optional>

#include "platform/backend/surface_present.h"
#include "platform/backend/window_shape.h"
#include "platform/gdi_objects.h"
#include "platform/rect_list.h"

namespace platform {

GdiObjects& Gdi() {
    static GdiObjects* const table = new GdiObjects;
    return *table;
}

int GdiObjects::LiveBrushes() {
    int count = 0;
    brushes.ForEach([&count](BrushHandle, const BrushObject& b) { count += b.stock ? 0 : 1; });
    return count;
}

namespace {

RegionObject* FindRegion(RegionHandle region) {
    return Gdi().regions.Find(region);
}
// A region the program may still use: live and not a window's (a window's region is as unknown
// to every call but SetWindowRgn).
RegionObject* FindFreeRegion(RegionHandle region) {
    RegionObject* r = FindRegion(region);
    return r && r->owner == WindowHandle{} ? r : nullptr;
}
const BrushObject* FindBrush(BrushHandle brush) {
    return Gdi().brushes.Find(brush);
}
backend::PixelSurface* FindSurface(DeviceContext dc) {
    backend::PixelSurface** surface = Gdi().deviceContexts.Find(dc);
    return surface ? *surface : nullptr;
}

// The rectangles of the first `count` bytes of `data`, or nothing when ExtCreateRegion must
// refuse them (see regions.h). Rectangles with no pixels are kept; they add nothing.
std::optional<std::vector<Rect>> RegionRecordRects(const WorldTransform* transform,
                                                   std::uint32_t count, const RegionData* data) {
    if (transform &&
        (transform->eM11 != 1.0f || transform->eM12 != 0.0f || transform->eM21 != 0.0f ||
         transform->eM22 != 1.0f || transform->eDx != 0.0f || transform->eDy != 0.0f)) {
        return std::nullopt;
    }
    if (!data || count < sizeof(RegionDataHeader) || count > sizeof(RegionData)) {
        return std::nullopt;
    }
    // Copied out rather than read in place: the caller's bytes need no particular alignment.
    RegionDataHeader header;
    std::memcpy(&header, data, sizeof header);
    const std::uint64_t rectBytes = std::uint64_t{header.nCount} * sizeof(Rect);
    if (header.dwSize != sizeof(RegionDataHeader) || header.iType != kRegionDataRectangles ||
        rectBytes > header.nRgnSize || sizeof(RegionDataHeader) + rectBytes > count) {
        return std::nullopt;
    }
    std::vector<Rect> rects;
    rects.reserve(header.nCount);
    const char* buffer = reinterpret_cast<const char*>(data) + sizeof(RegionDataHeader);
    for (std::uint32_t i = 0; i < header.nCount; ++i) {
        Rect r;
        std::memcpy(&r, buffer + i * sizeof(Rect), sizeof r);
        if (r.right < r.left || r.bottom < r.top || !InRegionRange(r.left) ||
            !InRegionRange(r.top) || !InRegionRange(r.right) || !InRegionRange(r.bottom)) {
            return std::nullopt;
        }
        rects.push_back(r);
    }
    return rects;
}

}  // namespace

void ReleaseWindowRegion(WindowHandle window) {
    GdiObjects& t = Gdi();
    const auto it = t.windowRegions.find(window);
    if (it != t.windowRegions.end()) {
        t.regions.Remove(it->second);
        t.windowRegions.erase(it);
    }
}

const std::vector<Rect>* OwnedWindowShape(WindowHandle window) {
    GdiObjects& t = Gdi();
    const auto it = t.windowRegions.find(window);
    const RegionObject* region = it != t.windowRegions.end() ? FindRegion(it->second) : nullptr;
    return region ? &region->rects : nullptr;
}

RegionHandle ExtCreateRegion(const WorldTransform* transform, std::uint32_t count,
                             const RegionData* data) {
    std::optional<std::vector<Rect>> rects = RegionRecordRects(transform, count, data);
    if (!rects) {
        return RegionHandle{};
    }
    return Gdi().regions.Add(RegionObject{NormalizedRects(std::move(*rects)), {}});
}

RegionKind OffsetRgn(RegionHandle region, int dx, int dy) {
    RegionObject* r = FindFreeRegion(region);
    if (!r) {
        return RegionKind::Error;
    }
    if (r->rects.empty()) {
        return RegionKind::Empty;
    }
    if (!OffsetStaysInRange(BoundingRect(r->rects), dx, dy)) {
        return RegionKind::Error;
    }
    for (Rect& rect : r->rects) {
        rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
    }
    return KindOfRects(r->rects);
}

RegionKind CombineRgn(RegionHandle destination, RegionHandle a, RegionHandle b, CombineMode mode) {
    RegionObject* dest = FindFreeRegion(destination);
    const RegionObject* first = FindFreeRegion(a);
    const RegionObject* second = FindFreeRegion(b);
    if (!dest || !first || !second || mode != CombineMode::Or) {
        return RegionKind::Error;
    }
    std::vector<Rect> both = first->rects;
    both.insert(both.end(), second->rects.begin(), second->rects.end());
    dest->rects = NormalizedRects(std::move(both));
    return KindOfRects(dest->rects);
}

bool DeleteObject(RegionHandle region) {
    return FindFreeRegion(region) && Gdi().regions.Remove(region);
}

bool DeleteObject(BrushHandle brush) {
    const BrushObject* b = FindBrush(brush);
    return b && !b->stock && Gdi().brushes.Remove(brush);
}

int SetWindowRgn(WindowHandle window, RegionHandle region, bool redraw) {
    RegionObject* r = FindRegion(region);
    if (!backend::WindowExists(window) || (region != RegionHandle{} && !r)) {
        return 0;
    }
    GdiObjects& t = Gdi();
    const auto owned = t.windowRegions.find(window);
    const RegionHandle old = owned != t.windowRegions.end() ? owned->second : RegionHandle{};
    if (old == region) {
        return 1;  // already this window's shape, or already unshaped
    }
    if (r && r->owner != WindowHandle{}) {
        return 0;  // another window's shape
    }
    if (!backend::SetWindowShape(window, r ? &r->rects : nullptr, redraw)) {
        return 0;  // refused: the caller still owns the region
    }
    // The window owns the region now, and the one it had is gone.
    if (old != RegionHandle{}) {
        t.regions.Remove(old);
    }
    if (r) {
        r->owner = window;
        t.windowRegions[window] = region;
    } else {
        t.windowRegions.erase(window);
    }
    return 1;
}

RegionKind SelectClipRgn(DeviceContext dc, RegionHandle region) {
    backend::PixelSurface* surface = FindSurface(dc);
    if (!surface) {
        return RegionKind::Error;
    }
    if (region == RegionHandle{}) {
        surface->ClearClip();
        return RegionKind::Simple;
    }
    const RegionObject* r = FindFreeRegion(region);
    if (!r) {
        return RegionKind::Error;
    }
    // The device context keeps a copy: the region may be deleted right after.
    surface->SetClip(r->rects);
    return KindOfRects(r->rects);
}

BrushHandle CreateBrushIndirect(const LogicalBrush& brush) {
    if (brush.lbStyle != BrushStyle::Solid) {
        return BrushHandle{};
    }
    return Gdi().brushes.Add(BrushObject{brush.lbColor & 0x00FFFFFF, false});
}

BrushHandle SelectObject(DeviceContext dc, BrushHandle brush) {
    backend::PixelSurface* surface = FindSurface(dc);
    if (!surface || !FindBrush(brush)) {
        return BrushHandle{};
    }
    return std::exchange(surface->brush, brush);
}

bool FillRgn(DeviceContext dc, RegionHandle region, BrushHandle brush) {
    backend::PixelSurface* surface = FindSurface(dc);
    const RegionObject* r = FindFreeRegion(region);
    const BrushObject* b = FindBrush(brush);
    if (!surface || !r || !b) {
        return false;
    }
    surface->FillRects(r->rects, b->colour);
    if (surface->present) {
        surface->present();
    }
    return true;
}

}  // namespace platform
