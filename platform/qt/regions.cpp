#include "platform/regions.h"

#include <QPainter>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/handle_table.h"
#include "platform/qt/gdi_objects.h"
#include "platform/qt/image_conversion.h"
#include "platform/qt/widget_registry.h"
#include "platform/qt/window_shape.h"
#include "platform/region_record.h"

namespace platform {
namespace {

// The device contexts by handle, beside the regions and brushes of Gdi().
HandleTable<HDC, qt::DeviceContext*>& DeviceContexts() {
    static auto* const table = new HandleTable<HDC, qt::DeviceContext*>(0x20000000);
    return *table;
}

qt::RegionObject* FindRegion(HRGN region) {
    return qt::Gdi().regions.Find(region);
}
// A region the program may still use: live and not a window's (a window's region is as unknown
// to every call but SetWindowRgn).
qt::RegionObject* FindFreeRegion(HRGN region) {
    qt::RegionObject* r = FindRegion(region);
    return r && !r->adopted ? r : nullptr;
}
qt::BrushObject* FindBrush(HBRUSH brush) {
    return qt::Gdi().brushes.Find(brush);
}

HRGN AddRegion(QRegion region) {
    return qt::Gdi().regions.Add(qt::RegionObject{std::move(region)});
}

HBRUSH StockWhiteBrush() {
    return qt::Gdi().StockWhite(qt::BrushObject{Rgb(255, 255, 255), true});
}

RegionKind Kind(const QRegion& region) {
    if (region.isEmpty()) {
        return RegionKind::Empty;
    }
    return region.rectCount() == 1 ? RegionKind::Simple : RegionKind::Complex;
}

}  // namespace

namespace qt {

HDC RegisterDeviceContext(DeviceContext* dc) {
    dc->brush = StockWhiteBrush();
    return DeviceContexts().Add(dc);
}

void UnregisterDeviceContext(HDC hdc) {
    DeviceContexts().Remove(hdc);
}

DeviceContext* DeviceContextFromHdc(HDC hdc) {
    DeviceContext** dc = DeviceContexts().Find(hdc);
    return dc ? *dc : nullptr;
}

void AdoptRegion(HRGN region) {
    if (RegionObject* r = FindRegion(region)) {
        r->adopted = true;
    }
}

void ReleaseAdoptedRegion(HRGN region) {
    if (const qt::RegionObject* r = FindRegion(region); r && r->adopted) {
        qt::Gdi().regions.Remove(region);
    }
}

}  // namespace qt

HRGN ExtCreateRegion(const XFORM* transform, std::uint32_t count, const RGNDATA* data) {
    const std::optional<std::vector<RECT>> rects = RegionRecordRects(transform, count, data);
    if (!rects) {
        return HRGN{};
    }
    QRegion region;
    for (const RECT& r : *rects) {
        region += qt::QRectFromEdges(r.left, r.top, r.right, r.bottom);
    }
    return AddRegion(std::move(region));
}

RegionKind OffsetRgn(HRGN region, int dx, int dy) {
    qt::RegionObject* r = FindFreeRegion(region);
    if (!r) {
        return RegionKind::Error;
    }
    if (!r->region.isEmpty()) {
        const QRect box = r->region.boundingRect();
        // Edges as RECT edges: right and bottom one past the last pixel.
        if (!OffsetStaysInRange({box.left(), box.top(), box.right() + 1, box.bottom() + 1}, dx,
                                dy)) {
            return RegionKind::Error;
        }
        r->region.translate(dx, dy);
    }
    return Kind(r->region);
}

RegionKind CombineRgn(HRGN destination, HRGN a, HRGN b, CombineMode mode) {
    qt::RegionObject* dest = FindFreeRegion(destination);
    const qt::RegionObject* first = FindFreeRegion(a);
    const qt::RegionObject* second = FindFreeRegion(b);
    if (!dest || !first || !second || mode != CombineMode::Or) {
        return RegionKind::Error;
    }
    dest->region = first->region.united(second->region);
    return Kind(dest->region);
}

bool DeleteObject(HRGN region) {
    return FindFreeRegion(region) && qt::Gdi().regions.Remove(region);
}

bool DeleteObject(HBRUSH brush) {
    const qt::BrushObject* b = FindBrush(brush);
    if (!b || b->stock) {
        return false;
    }
    return qt::Gdi().brushes.Remove(brush);
}

int SetWindowRgn(HWND window, HRGN region, bool redraw) {
    QWidget* widget = qt::WidgetFromHwnd(window);
    if (!widget || (region != HRGN{} && !FindRegion(region))) {
        return 0;
    }
    qt::GdiObjects& t = qt::Gdi();
    const auto owned = t.windowRegions.find(widget);
    const HRGN old = owned != t.windowRegions.end() ? owned->second : HRGN{};
    if (old == region) {
        return 1;  // already this window's shape, or already unshaped
    }
    if (region != HRGN{} && FindRegion(region)->adopted) {
        return 0;  // another window's shape
    }
    if (region == HRGN{}) {
        qt::SetWindowShape(widget, QRegion());
    } else {
        qt::AdoptRegion(region);
        // Far-off pixels can never be on a screen; cutting them keeps Qt's device-pixel arithmetic
        // small. An empty mask would mean "no shape" to Qt, so a shape with no pixels becomes one
        // pixel that lies outside every window.
        const QRect reach(-(1 << 24), -(1 << 24), 1 << 25, 1 << 25);
        const QRegion mask = FindRegion(region)->region.intersected(reach);
        qt::SetWindowShape(widget, mask.isEmpty() ? QRegion(-1, -1, 1, 1) : mask);
    }
    if (owned == t.windowRegions.end()) {
        // First shape of this window: it releases whatever region it owns when it goes.
        QObject::connect(widget, &QObject::destroyed, [widget] {
            qt::GdiObjects& table = qt::Gdi();
            const auto it = table.windowRegions.find(widget);
            if (it != table.windowRegions.end()) {
                qt::ReleaseAdoptedRegion(it->second);
                table.windowRegions.erase(it);
            }
        });
    }
    t.windowRegions[widget] = region;
    if (old != HRGN{}) {
        qt::ReleaseAdoptedRegion(old);
    }
    if (redraw) {
        widget->update();
    }
    return 1;
}

RegionKind SelectClipRgn(HDC dc, HRGN region) {
    qt::DeviceContext* context = qt::DeviceContextFromHdc(dc);
    if (!context) {
        return RegionKind::Error;
    }
    if (region == HRGN{}) {
        context->clipped = false;
        context->clip = QRegion();
        return RegionKind::Simple;
    }
    const qt::RegionObject* r = FindFreeRegion(region);
    if (!r) {
        return RegionKind::Error;
    }
    context->clipped = true;
    context->clip = r->region;
    return Kind(context->clip);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH& brush) {
    if (brush.lbStyle != BrushStyle::Solid) {
        return HBRUSH{};
    }
    return qt::Gdi().brushes.Add(qt::BrushObject{brush.lbColor & 0x00FFFFFF, false});
}

HBRUSH SelectObject(HDC dc, HBRUSH brush) {
    qt::DeviceContext* context = qt::DeviceContextFromHdc(dc);
    if (!context || !FindBrush(brush)) {
        return HBRUSH{};
    }
    const HBRUSH previous = context->brush;
    context->brush = brush;
    return previous;
}

bool FillRgn(HDC dc, HRGN region, HBRUSH brush) {
    qt::DeviceContext* context = qt::DeviceContextFromHdc(dc);
    const qt::RegionObject* r = FindFreeRegion(region);
    const qt::BrushObject* b = FindBrush(brush);
    if (!context || !r || !b || !context->image) {
        return false;
    }
    QRegion area = r->region.intersected(context->image->rect());
    if (context->clipped) {
        area = area.intersected(context->clip);
    }
    if (area.isEmpty()) {
        return true;
    }
    QPainter p(context->image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : area) {
        p.fillRect(rect, qt::ToQColor(b->colour));
    }
    p.end();
    if (context->changed) {
        context->changed();
    }
    return true;
}

}  // namespace platform
