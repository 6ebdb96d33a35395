// Regions and brushes as the system's own objects, reached through the program's handles. Every
// handle is looked up in a table before the system sees it, and every region record is checked
// here first (some implementations of ExtCreateRegion accept malformed records), so the program
// can never hand the system a stale handle or a broken record.

#include "platform/regions.h"

#include <unordered_map>

#include "platform/region_record.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/native.h"

namespace platform {
namespace {

using win32::BrushObject;
using win32::RegionObject;

RegionObject* FindRegion(HRGN region) {
    return win32::Gdi().regions.Find(region);
}
BrushObject* FindBrush(HBRUSH brush) {
    return win32::Gdi().brushes.Find(brush);
}

HRGN AddRegion(::HRGN native) {
    return native ? win32::Gdi().regions.Add(RegionObject{native, nullptr}) : HRGN{};
}

HBRUSH StockWhiteBrush() {
    return win32::Gdi().StockWhite(
        BrushObject{static_cast<::HBRUSH>(::GetStockObject(WHITE_BRUSH)), true});
}

RegionKind KindOf(int nativeKind) {
    switch (nativeKind) {
        case NULLREGION:
            return RegionKind::Empty;
        case SIMPLEREGION:
            return RegionKind::Simple;
        case COMPLEXREGION:
            return RegionKind::Complex;
        default:
            return RegionKind::Error;
    }
}

std::vector<RECT> NativeRects(::HRGN native) {
    std::vector<RECT> rects;
    const DWORD size = ::GetRegionData(native, 0, nullptr);
    if (size < sizeof(RGNDATAHEADER)) {
        return rects;
    }
    std::vector<char> bytes(size);
    auto* data = reinterpret_cast<::RGNDATA*>(bytes.data());
    if (::GetRegionData(native, size, data) == 0) {
        return rects;
    }
    const auto* r = reinterpret_cast<const ::RECT*>(data->Buffer);
    for (DWORD i = 0; i < data->rdh.nCount; ++i) {
        rects.push_back({r[i].left, r[i].top, r[i].right, r[i].bottom});
    }
    // The system lists rectangles in bands, top to bottom and left to right already.
    return rects;
}

// A new system region of the rectangles, every coordinate times the factor over the divisor
// (whole multiples: the rectangles of a region shown at a whole scale).
::HRGN ScaledRegion(const std::vector<RECT>& rects, int factor, int divisor) {
    ::HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    for (const RECT& r : rects) {
        ::HRGN part = ::CreateRectRgn(r.left / divisor * factor, r.top / divisor * factor,
                                      r.right / divisor * factor, r.bottom / divisor * factor);
        ::CombineRgn(region, region, part, RGN_OR);
        ::DeleteObject(part);
    }
    return region;
}

// The native region a window was given is the system's; reading it means asking the window.
std::vector<RECT> OwnedRects(::HWND owner) {
    std::vector<RECT> rects;
    win32::WindowShape(owner, rects);
    return rects;
}

}  // namespace

namespace win32 {

// A window's region is the system's from the moment it was given: the handle names no region the
// program may still use ("SetWindowRgn function (winuser.h)").
::HRGN NativeRegion(platform::HRGN region) {
    const RegionObject* r = FindRegion(region);
    return r && !r->owner ? r->native : nullptr;
}

bool WindowShape(::HWND window, std::vector<platform::RECT>& rects) {
    ::HRGN copy = ::CreateRectRgn(0, 0, 0, 0);
    const int kind = ::GetWindowRgn(window, copy);
    if (kind != ERROR) {
        rects = NativeRects(copy);
        // The system's shape is in device pixels, whole squares of the scale.
        for (RECT& r : rects) {
            r = {ToLogical(r.left), ToLogical(r.top), ToLogical(r.right), ToLogical(r.bottom)};
        }
    }
    ::DeleteObject(copy);
    return kind != ERROR;
}

void RescaleWindowRegion(::HWND window, int from, int to) {
    ::HRGN copy = ::CreateRectRgn(0, 0, 0, 0);
    if (::GetWindowRgn(window, copy) != ERROR) {
        // The system releases the region it had; the program's handle still names the shape.
        ::HRGN scaled = ScaledRegion(NativeRects(copy), to, from);
        if (::SetWindowRgn(window, scaled, TRUE) == 0) {
            ::DeleteObject(scaled);
        }
    }
    ::DeleteObject(copy);
}

void ForgetWindowRegion(::HWND window) {
    win32::GdiObjects& t = win32::Gdi();
    const auto it = t.windowRegions.find(window);
    if (it != t.windowRegions.end()) {
        t.regions.Remove(it->second);  // the system released it with the window
        t.windowRegions.erase(it);
    }
}

std::vector<platform::RECT> RegionObjectRects(const RegionObject& region) {
    return region.owner ? OwnedRects(region.owner) : NativeRects(region.native);
}

platform::HDC RegisterSurfaceWithStockBrush(Surface* surface) {
    surface->brush = StockWhiteBrush();
    return RegisterSurface(surface);
}

}  // namespace win32

HRGN ExtCreateRegion(const XFORM* transform, std::uint32_t count, const RGNDATA* data) {
    const std::optional<std::vector<RECT>> rects = RegionRecordRects(transform, count, data);
    if (!rects) {
        return HRGN{};
    }
    // Built rectangle by rectangle from the checked list, never from the caller's bytes.
    ::HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    for (const RECT& r : *rects) {
        if (r.right > r.left && r.bottom > r.top) {
            ::HRGN part = ::CreateRectRgn(r.left, r.top, r.right, r.bottom);
            ::CombineRgn(region, region, part, RGN_OR);
            ::DeleteObject(part);
        }
    }
    return AddRegion(region);
}

RegionKind OffsetRgn(HRGN region, int dx, int dy) {
    const ::HRGN native = win32::NativeRegion(region);
    if (!native) {
        return RegionKind::Error;
    }
    ::RECT box{};
    const int kind = ::GetRgnBox(native, &box);
    if (kind == NULLREGION) {
        return RegionKind::Empty;
    }
    if (!OffsetStaysInRange({box.left, box.top, box.right, box.bottom}, dx, dy)) {
        return RegionKind::Error;
    }
    return KindOf(::OffsetRgn(native, dx, dy));
}

RegionKind CombineRgn(HRGN destination, HRGN a, HRGN b, CombineMode mode) {
    const ::HRGN dest = win32::NativeRegion(destination);
    const ::HRGN first = win32::NativeRegion(a);
    const ::HRGN second = win32::NativeRegion(b);
    if (!dest || !first || !second || mode != CombineMode::Or) {
        return RegionKind::Error;
    }
    return KindOf(::CombineRgn(dest, first, second, RGN_OR));
}

bool DeleteObject(HRGN region) {
    const RegionObject* r = FindRegion(region);
    if (!r || r->owner) {
        return false;
    }
    ::DeleteObject(r->native);
    return win32::Gdi().regions.Remove(region);
}

bool DeleteObject(HBRUSH brush) {
    const BrushObject* b = FindBrush(brush);
    if (!b || b->stock) {
        return false;
    }
    ::DeleteObject(b->native);
    return win32::Gdi().brushes.Remove(brush);
}

int SetWindowRgn(HWND window, HRGN region, bool redraw) {
    const ::HWND native = win32::NativeWindow(window);
    RegionObject* r = FindRegion(region);
    if (!native || (region != HRGN{} && !r)) {
        return 0;
    }
    win32::GdiObjects& t = win32::Gdi();
    const auto owned = t.windowRegions.find(native);
    const HRGN old = owned != t.windowRegions.end() ? owned->second : HRGN{};
    if (old == region) {
        return 1;  // already this window's shape, or already unshaped
    }
    if (r && r->owner) {
        return 0;  // another window's shape
    }
    // The system is given the shape in its own pixels: each logical pixel a square of the scale.
    const int scale = win32::Scale();
    ::HRGN given = r && scale != 1 ? ScaledRegion(NativeRects(r->native), scale, 1)
                                   : (r ? r->native : nullptr);
    if (::SetWindowRgn(native, given, redraw ? TRUE : FALSE) == 0) {
        if (given && r && given != r->native) {
            ::DeleteObject(given);
        }
        return 0;  // refused: the caller still owns the region
    }
    if (r && given != r->native) {
        ::DeleteObject(r->native);  // the system holds the scaled copy instead
        r->native = given;
    }
    // The system owns the region now and has released the one it had.
    if (old != HRGN{}) {
        t.regions.Remove(old);
    }
    if (r) {
        r->owner = native;
        t.windowRegions[native] = region;
    } else {
        t.windowRegions.erase(native);
    }
    return 1;
}

RegionKind SelectClipRgn(HDC dc, HRGN region) {
    win32::Surface* surface = win32::SurfaceFromHdc(dc);
    if (!surface) {
        return RegionKind::Error;
    }
    if (region == HRGN{}) {
        ::SelectClipRgn(surface->dc, nullptr);
        return RegionKind::Simple;
    }
    const ::HRGN native = win32::NativeRegion(region);
    if (!native) {
        return RegionKind::Error;
    }
    // The device context keeps a copy: the region may be deleted right after.
    return KindOf(::SelectClipRgn(surface->dc, native));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH& brush) {
    if (brush.lbStyle != BrushStyle::Solid) {
        return HBRUSH{};
    }
    const ::HBRUSH native = ::CreateSolidBrush(win32::ToNative(brush.lbColor));
    return native ? win32::Gdi().brushes.Add(BrushObject{native, false}) : HBRUSH{};
}

HBRUSH SelectObject(HDC dc, HBRUSH brush) {
    win32::Surface* surface = win32::SurfaceFromHdc(dc);
    const BrushObject* b = FindBrush(brush);
    if (!surface || !b) {
        return HBRUSH{};
    }
    ::SelectObject(surface->dc, b->native);
    const HBRUSH previous = surface->brush;
    surface->brush = brush;
    return previous;
}

bool FillRgn(HDC dc, HRGN region, HBRUSH brush) {
    win32::Surface* surface = win32::SurfaceFromHdc(dc);
    const ::HRGN native = win32::NativeRegion(region);
    const BrushObject* b = FindBrush(brush);
    if (!surface || !native || !b || !surface->bitmap) {
        return false;
    }
    ::FillRgn(surface->dc, native, b->native);
    ::GdiFlush();
    if (surface->changed) {
        surface->changed();
    }
    return true;
}

}  // namespace platform
