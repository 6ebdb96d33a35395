#pragma once

// Qt-facing half of the region, brush and device-context handles. Only code inside platform/
// includes this header, and the test support that inspects the backend's objects.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>

#include <functional>

#include "platform/gdi_table.h"
#include "platform/handles.h"

class QObject;

namespace platform::qt {

struct RegionObject {
    QRegion region;
    bool adopted = false;  // a window owns this region
};

struct BrushObject {
    COLORREF colour = 0;
    bool stock = false;  // never released
};

// The regions and brushes by handle; shaped windows by their widget.
using GdiObjects = GdiTable<RegionObject, BrushObject, const QObject*>;
inline GdiObjects& Gdi() {
    return TheGdiTable<GdiObjects>();
}

// The rectangle with these RECT edges (right and bottom exclusive); null when it has no pixels.
inline QRect QRectFromEdges(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) {
        return {};
    }
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// A device context: the persistent image that drawing through it lands on, its clip region and
// its selected brush. Its owner registers it and unregisters it before the image goes.
struct DeviceContext {
    QImage* image = nullptr;
    bool clipped = false;
    QRegion clip;
    HBRUSH brush{};                 // 0 until RegisterDeviceContext puts the stock brush in
    std::function<void()> changed;  // the image was drawn on: schedule a repaint
};

HDC RegisterDeviceContext(DeviceContext* dc);
void UnregisterDeviceContext(HDC hdc);
DeviceContext* DeviceContextFromHdc(HDC hdc);

// Marks a region as owned by a window (DeleteObject refuses it) or releases such a region.
void AdoptRegion(HRGN region);
void ReleaseAdoptedRegion(HRGN region);

}  // namespace platform::qt
