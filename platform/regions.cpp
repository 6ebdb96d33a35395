#include "platform/regions.h"

#include <QPainter>
#include <QWidget>

#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "platform/qt/gdi_objects.h"
#include "platform/qt/image_conversion.h"
#include "platform/qt/widget_registry.h"
#include "platform/qt/window_shape.h"

namespace platform {
namespace {

struct GdiObject {
    enum class Kind { Region, Brush } kind = Kind::Region;
    QRegion region;
    COLORREF colour = 0;
    bool stock = false;    // never released
    bool adopted = false;  // a window owns this region
};

struct GdiTable {
    std::unordered_map<std::uintptr_t, GdiObject> objects;
    std::unordered_map<HDC, qt::DeviceContext*> dcs;
    // Handles are never reused, so a stale one can only ever miss.
    std::uintptr_t nextObject = 0x10000;
    HDC nextDc = 0x20000000;
    // The region each shaped window owns, by window (0 once its shape was removed).
    std::unordered_map<const QObject*, HRGN> windowRegions;
    HBRUSH stockWhite = 0;
    int regions = 0;
    int brushes = 0;
};

GdiTable& Table() {
    // Never destroyed: windows that go at the very end of the run still find it.
    static GdiTable* const table = new GdiTable;
    return *table;
}

GdiObject* Find(std::uintptr_t handle, GdiObject::Kind kind) {
    auto& objects = Table().objects;
    const auto it = objects.find(handle);
    return it != objects.end() && it->second.kind == kind ? &it->second : nullptr;
}

GdiObject* FindRegion(HRGN region) {
    return Find(region, GdiObject::Kind::Region);
}
GdiObject* FindBrush(HBRUSH brush) {
    return Find(brush, GdiObject::Kind::Brush);
}

std::uintptr_t Add(GdiObject object) {
    GdiTable& t = Table();
    const std::uintptr_t handle = t.nextObject;
    t.nextObject += 4;
    if (!object.stock) {
        (object.kind == GdiObject::Kind::Region ? t.regions : t.brushes) += 1;
    }
    t.objects.emplace(handle, std::move(object));
    return handle;
}

void Remove(std::uintptr_t handle) {
    GdiTable& t = Table();
    const auto it = t.objects.find(handle);
    if (it == t.objects.end()) {
        return;
    }
    (it->second.kind == GdiObject::Kind::Region ? t.regions : t.brushes) -= 1;
    t.objects.erase(it);
}

HBRUSH StockWhiteBrush() {
    GdiTable& t = Table();
    if (t.stockWhite == 0) {
        GdiObject brush;
        brush.kind = GdiObject::Kind::Brush;
        brush.colour = Rgb(255, 255, 255);
        brush.stock = true;
        t.stockWhite = Add(std::move(brush));
    }
    return t.stockWhite;
}

constexpr std::int64_t kLimit = qt::kRegionCoordinateLimit;

bool InRange(std::int64_t v) {
    return v >= -kLimit && v <= kLimit;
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
    GdiTable& t = Table();
    const HDC hdc = t.nextDc;
    t.nextDc += 4;
    dc->brush = StockWhiteBrush();
    t.dcs.emplace(hdc, dc);
    return hdc;
}

void UnregisterDeviceContext(HDC hdc) {
    Table().dcs.erase(hdc);
}

DeviceContext* DeviceContextFromHdc(HDC hdc) {
    const auto& dcs = Table().dcs;
    const auto it = dcs.find(hdc);
    return it != dcs.end() ? it->second : nullptr;
}

const QRegion* RegionFromHandle(HRGN region) {
    const GdiObject* r = FindRegion(region);
    return r ? &r->region : nullptr;
}

void AdoptRegion(HRGN region) {
    if (GdiObject* r = FindRegion(region)) {
        r->adopted = true;
    }
}

void ReleaseAdoptedRegion(HRGN region) {
    if (const GdiObject* r = FindRegion(region); r && r->adopted) {
        Remove(region);
    }
}

}  // namespace qt

HRGN ExtCreateRegion(const XFORM* transform, std::uint32_t count, const RGNDATA* data) {
    if (transform &&
        (transform->eM11 != 1.0f || transform->eM12 != 0.0f || transform->eM21 != 0.0f ||
         transform->eM22 != 1.0f || transform->eDx != 0.0f || transform->eDy != 0.0f)) {
        return 0;
    }
    if (!data || count < sizeof(RGNDATAHEADER) || count > sizeof(RGNDATA)) {
        return 0;
    }
    RGNDATAHEADER header;
    std::memcpy(&header, data, sizeof header);
    const std::uint64_t rectBytes = std::uint64_t{header.nCount} * sizeof(RECT);
    if (header.dwSize != sizeof(RGNDATAHEADER) || header.iType != kRegionDataRectangles ||
        rectBytes > header.nRgnSize || sizeof(RGNDATAHEADER) + rectBytes > count) {
        return 0;
    }
    QRegion region;
    const char* buffer = reinterpret_cast<const char*>(data) + sizeof(RGNDATAHEADER);
    for (std::uint32_t i = 0; i < header.nCount; ++i) {
        RECT r;
        std::memcpy(&r, buffer + i * sizeof(RECT), sizeof r);
        if (r.right < r.left || r.bottom < r.top || !InRange(r.left) || !InRange(r.top) ||
            !InRange(r.right) || !InRange(r.bottom)) {
            return 0;
        }
        region += ToQRect(r.left, r.top, r.right, r.bottom);
    }
    return Add(GdiObject{GdiObject::Kind::Region, region});
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    if (!InRange(left) || !InRange(top) || !InRange(right) || !InRange(bottom)) {
        return 0;
    }
    return Add(GdiObject{GdiObject::Kind::Region, QRegion(ToQRect(left, top, right, bottom))});
}

RegionKind OffsetRgn(HRGN region, int dx, int dy) {
    GdiObject* r = FindRegion(region);
    if (!r) {
        return RegionKind::Error;
    }
    if (!r->region.isEmpty()) {
        const QRect box = r->region.boundingRect();
        // Edges as RECT edges: right and bottom one past the last pixel.
        if (!InRange(std::int64_t{box.left()} + dx) || !InRange(std::int64_t{box.top()} + dy) ||
            !InRange(std::int64_t{box.right()} + 1 + dx) ||
            !InRange(std::int64_t{box.bottom()} + 1 + dy)) {
            return RegionKind::Error;
        }
        r->region.translate(dx, dy);
    }
    return Kind(r->region);
}

RegionKind CombineRgn(HRGN destination, HRGN a, HRGN b, CombineMode mode) {
    GdiObject* dest = FindRegion(destination);
    const GdiObject* first = FindRegion(a);
    const GdiObject* second = FindRegion(b);
    if (!dest || !first || !second || mode != CombineMode::Or) {
        return RegionKind::Error;
    }
    dest->region = first->region.united(second->region);
    return Kind(dest->region);
}

std::vector<RECT> RegionRects(HRGN region) {
    std::vector<RECT> rects;
    if (const GdiObject* r = FindRegion(region)) {
        for (const QRect& q : r->region) {
            rects.push_back({q.left(), q.top(), q.right() + 1, q.bottom() + 1});
        }
    }
    return rects;
}

bool PtInRegion(HRGN region, int x, int y) {
    const GdiObject* r = FindRegion(region);
    return r && r->region.contains(QPoint(x, y));
}

bool DeleteObject(HGDIOBJ object) {
    const auto& objects = Table().objects;
    const auto it = objects.find(object);
    if (it == objects.end() || it->second.stock || it->second.adopted) {
        return false;
    }
    Remove(object);
    return true;
}

int SetWindowRgn(HWND window, HRGN region, bool redraw) {
    QWidget* widget = qt::WidgetFromHwnd(window);
    if (!widget || (region != 0 && !FindRegion(region))) {
        return 0;
    }
    GdiTable& t = Table();
    const auto owned = t.windowRegions.find(widget);
    const HRGN old = owned != t.windowRegions.end() ? owned->second : 0;
    if (old == region) {
        return 1;  // already this window's shape, or already unshaped
    }
    if (region != 0 && FindRegion(region)->adopted) {
        return 0;  // another window's shape
    }
    if (region == 0) {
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
    if (old != 0) {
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
    if (region == 0) {
        context->clipped = false;
        context->clip = QRegion();
        return RegionKind::Simple;
    }
    const GdiObject* r = FindRegion(region);
    if (!r) {
        return RegionKind::Error;
    }
    context->clipped = true;
    context->clip = r->region;
    return Kind(context->clip);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH& brush) {
    if (brush.lbStyle != BrushStyle::Solid) {
        return 0;
    }
    GdiObject object;
    object.kind = GdiObject::Kind::Brush;
    object.colour = brush.lbColor & 0x00FFFFFF;
    return Add(std::move(object));
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    qt::DeviceContext* context = qt::DeviceContextFromHdc(dc);
    if (!context || !FindBrush(object)) {
        return 0;
    }
    const HGDIOBJ previous = context->brush;
    context->brush = object;
    return previous;
}

bool FillRgn(HDC dc, HRGN region, HBRUSH brush) {
    qt::DeviceContext* context = qt::DeviceContextFromHdc(dc);
    const GdiObject* r = FindRegion(region);
    const GdiObject* b = FindBrush(brush);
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
    return Table().regions;
}
int LiveBrushCount() {
    return Table().brushes;
}

}  // namespace platform
