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

struct RegionObject {
    QRegion region;
    bool adopted = false;  // a window owns this region
};

struct BrushObject {
    COLORREF colour = 0;
    bool stock = false;  // never released
};

struct GdiTable {
    HandleTable<HRGN, RegionObject> regions{0x10000};
    HandleTable<HBRUSH, BrushObject> brushes{0x40000000};
    HandleTable<HDC, qt::DeviceContext*> dcs{0x20000000};
    // The region each shaped window owns, by window (0 once its shape was removed).
    std::unordered_map<const QObject*, HRGN> windowRegions;
    HBRUSH stockWhite{};
};

GdiTable& Table() {
    // Never destroyed: windows that go at the very end of the run still find it.
    static GdiTable* const table = new GdiTable;
    return *table;
}

RegionObject* FindRegion(HRGN region) {
    return Table().regions.Find(region);
}
BrushObject* FindBrush(HBRUSH brush) {
    return Table().brushes.Find(brush);
}

HRGN AddRegion(QRegion region) {
    return Table().regions.Add(RegionObject{std::move(region)});
}

HBRUSH StockWhiteBrush() {
    GdiTable& t = Table();
    if (t.stockWhite == HBRUSH{}) {
        t.stockWhite = t.brushes.Add(BrushObject{Rgb(255, 255, 255), true});
    }
    return t.stockWhite;
}

RegionKind Kind(const QRegion& region) {
    if (region.isEmpty()) {
        return RegionKind::Empty;
    }
    return region.rectCount() == 1 ? RegionKind::Simple : RegionKind::Complex;
}

// QRect from RECT edges (right and bottom exclusive); null for an empty rectangle.
QRect ToQRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (right <= left || bottom <= top) {
        return {};
    }
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace

namespace qt {

HDC RegisterDeviceContext(DeviceContext* dc) {
    dc->brush = StockWhiteBrush();
    return Table().dcs.Add(dc);
}

void UnregisterDeviceContext(HDC hdc) {
    Table().dcs.Remove(hdc);
}

DeviceContext* DeviceContextFromHdc(HDC hdc) {
    DeviceContext** dc = Table().dcs.Find(hdc);
    return dc ? *dc : nullptr;
}

const QRegion* RegionFromHandle(HRGN region) {
    const RegionObject* r = FindRegion(region);
    return r ? &r->region : nullptr;
}

void AdoptRegion(HRGN region) {
    if (RegionObject* r = FindRegion(region)) {
        r->adopted = true;
    }
}

void ReleaseAdoptedRegion(HRGN region) {
    if (const RegionObject* r = FindRegion(region); r && r->adopted) {
        Table().regions.Remove(region);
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
        region += ToQRect(r.left, r.top, r.right, r.bottom);
    }
    return AddRegion(std::move(region));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    if (!InRegionRange(left) || !InRegionRange(top) || !InRegionRange(right) ||
        !InRegionRange(bottom)) {
        return HRGN{};
    }
    return AddRegion(QRegion(ToQRect(left, top, right, bottom)));
}

RegionKind OffsetRgn(HRGN region, int dx, int dy) {
    RegionObject* r = FindRegion(region);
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
    RegionObject* dest = FindRegion(destination);
    const RegionObject* first = FindRegion(a);
    const RegionObject* second = FindRegion(b);
    if (!dest || !first || !second || mode != CombineMode::Or) {
        return RegionKind::Error;
    }
    dest->region = first->region.united(second->region);
    return Kind(dest->region);
}

std::vector<RECT> RegionRects(HRGN region) {
    std::vector<RECT> rects;
    if (const RegionObject* r = FindRegion(region)) {
        for (const QRect& q : r->region) {
            rects.push_back({q.left(), q.top(), q.right() + 1, q.bottom() + 1});
        }
    }
    return rects;
}

bool PtInRegion(HRGN region, int x, int y) {
    const RegionObject* r = FindRegion(region);
    return r && r->region.contains(QPoint(x, y));
}

bool DeleteObject(HRGN region) {
    const RegionObject* r = FindRegion(region);
    if (!r || r->adopted) {
        return false;
    }
    return Table().regions.Remove(region);
}

bool DeleteObject(HBRUSH brush) {
    const BrushObject* b = FindBrush(brush);
    if (!b || b->stock) {
        return false;
    }
    return Table().brushes.Remove(brush);
}

int SetWindowRgn(HWND window, HRGN region, bool redraw) {
    QWidget* widget = qt::WidgetFromHwnd(window);
    if (!widget || (region != HRGN{} && !FindRegion(region))) {
        return 0;
    }
    GdiTable& t = Table();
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
            GdiTable& table = Table();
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
    const RegionObject* r = FindRegion(region);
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
    return Table().brushes.Add(BrushObject{brush.lbColor & 0x00FFFFFF, false});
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
    const RegionObject* r = FindRegion(region);
    const BrushObject* b = FindBrush(brush);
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

int LiveRegionCount() {
    return Table().regions.Count();
}
int LiveBrushCount() {
    int count = 0;
    Table().brushes.ForEach([&count](HBRUSH, const BrushObject& b) { count += b.stock ? 0 : 1; });
    return count;
}

}  // namespace platform
