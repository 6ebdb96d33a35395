#pragma once

// Qt-facing half of the region, brush and device-context handles. Only code inside platform/
// includes this header.

#include <QColor>
#include <QImage>
#include <QRegion>

#include <functional>

#include "platform/handles.h"

namespace platform::qt {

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

// The pixels of a live region, or nullptr.
const QRegion* RegionFromHandle(HRGN region);

// Marks a region as owned by a window (DeleteObject refuses it) or releases such a region.
void AdoptRegion(HRGN region);
void ReleaseAdoptedRegion(HRGN region);

}  // namespace platform::qt
