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
HandleTable<DeviceContext, qt::DrawingContext*>& DeviceContexts() {
    static auto* const table = new HandleTable<DeviceContext, qt::DrawingContext*>(0x20000000);
    return *table;
}

qt::RegionObject* FindRegion(RegionHandle region) {
    return qt::Gdi().regions.Find(region);
}
// A region the program may still use: live and not a window's (a window's region is as unknown
// to every call but SetWindowRgn).
qt::RegionObject* FindFreeRegion(RegionHandle region) {
    qt::RegionObject* r = FindRegion(region);
    return r && !r->adopted ? r : nullptr;
}
qt::BrushObject* FindBrush(BrushHandle brush) {
    return qt::Gdi().brushes.Find(brush);
}

RegionHandle AddRegion(QRegion region) {
    return qt::Gdi().regions.Add(qt::RegionObject{std::move(region)});
}

BrushHandle StockWhiteBrush() {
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

DeviceContext RegisterDeviceContext(DrawingContext* dc) {
    dc->brush = StockWhiteBrush();
    return DeviceContexts().Add(dc);
}

void UnregisterDeviceContext(DeviceContext hdc) {
    DeviceContexts().Remove(hdc);
}

DrawingContext* DrawingContextFromHdc(DeviceContext hdc) {
    DrawingContext** dc = DeviceContexts().Find(hdc);
    return dc ? *dc : nullptr;
}

void AdoptRegion(RegionHandle region) {
    if (RegionObject* r = FindRegion(region)) {
        r->adopted = true;
    }
}

void ReleaseAdoptedRegion(RegionHandle region) {
    if (const qt::RegionObject* r = FindRegion(region); r && r->adopted) {
        qt::Gdi().regions.Remove(region);
    }
}

}  // namespace qt

RegionHandle ExtCreateRegion(const WorldTransform* transform, std::uint32_t count,
                             const RegionData* data) {
    const std::optional<std::vector<Rect>> rects = RegionRecordRects(transform, count, data);
    if (!rects) {
        return RegionHandle{};
    }
    QRegion region;
    for (const Rect& r : *rects) {
        region += qt::QRectFromEdges(r.left, r.top, r.right, r.bottom);
    }
    return AddRegion(std::move(region));
}

RegionKind OffsetRgn(RegionHandle region, int dx, int dy) {
    qt::RegionObject* r = FindFreeRegion(region);
    if (!r) {
        return RegionKind::Error;
    }
    if (!r->region.isEmpty()) {
        const QRect box = r->region.boundingRect();
        // Edges as Rect edges: right and bottom one past the last pixel.
        if (!OffsetStaysInRange({box.left(), box.top(), box.right() + 1, box.bottom() + 1}, dx,
                                dy)) {
            return RegionKind::Error;
        }
        r->region.translate(dx, dy);
    }
    return Kind(r->region);
}

RegionKind CombineRgn(RegionHandle destination, RegionHandle a, RegionHandle b, CombineMode mode) {
    qt::RegionObject* dest = FindFreeRegion(destination);
    const qt::RegionObject* first = FindFreeRegion(a);
    const qt::RegionObject* second = FindFreeRegion(b);
    if (!dest || !first || !second || mode != CombineMode::Or) {
        return RegionKind::Error;
    }
    dest->region = first->region.united(second->region);
    return Kind(dest->region);
}

bool DeleteObject(RegionHandle region) {
    return FindFreeRegion(region) && qt::Gdi().regions.Remove(region);
}

bool DeleteObject(BrushHandle brush) {
    const qt::BrushObject* b = FindBrush(brush);
    if (!b || b->stock) {
        return false;
    }
    return qt::Gdi().brushes.Remove(brush);
}

int SetWindowRgn(WindowHandle window, RegionHandle region, bool redraw) {
    QWidget* widget = qt::WidgetFromHwnd(window);
    if (!widget || (region != RegionHandle{} && !FindRegion(region))) {
        return 0;
    }
    qt::GdiObjects& t = qt::Gdi();
    const auto owned = t.windowRegions.find(widget);
    const RegionHandle old = owned != t.windowRegions.end() ? owned->second : RegionHandle{};
    if (old == region) {
        return 1;  // already this window's shape, or already unshaped
    }
    if (region != RegionHandle{} && FindRegion(region)->adopted) {
        return 0;  // another window's shape
    }
    if (region == RegionHandle{}) {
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
    if (old != RegionHandle{}) {
        qt::ReleaseAdoptedRegion(old);
    }
    if (redraw) {
        widget->update();
    }
    return 1;
}

RegionKind SelectClipRgn(DeviceContext dc, RegionHandle region) {
    qt::DrawingContext* context = qt::DrawingContextFromHdc(dc);
    if (!context) {
        return RegionKind::Error;
    }
    if (region == RegionHandle{}) {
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

BrushHandle CreateBrushIndirect(const LogicalBrush& brush) {
    if (brush.lbStyle != BrushStyle::Solid) {
        return BrushHandle{};
    }
    return qt::Gdi().brushes.Add(qt::BrushObject{brush.lbColor & 0x00FFFFFF, false});
}

BrushHandle SelectObject(DeviceContext dc, BrushHandle brush) {
    qt::DrawingContext* context = qt::DrawingContextFromHdc(dc);
    if (!context || !FindBrush(brush)) {
        return BrushHandle{};
    }
    const BrushHandle previous = context->brush;
    context->brush = brush;
    return previous;
}

bool FillRgn(DeviceContext dc, RegionHandle region, BrushHandle brush) {
    qt::DrawingContext* context = qt::DrawingContextFromHdc(dc);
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
