#pragma once

// The system regions and brushes behind the program's handles. Only code inside platform/win32/
// includes this header, and the test support that inspects the backend's objects.

#include <windows.h>

#include <vector>

#include "platform/gdi_table.h"
#include "platform/regions.h"

namespace platform::win32 {

struct RegionObject {
    HRGN native = nullptr;
    HWND owner = nullptr;  // the window the system gave it to, if any
};

struct BrushObject {
    HBRUSH native = nullptr;
    bool stock = false;  // never released
};

// The regions and brushes by handle; shaped windows by their system handle.
using GdiObjects = GdiTable<RegionObject, BrushObject, HWND>;
inline GdiObjects& Gdi() {
    return TheGdiTable<GdiObjects>();
}

// The region's rectangles, top to bottom and left to right; a region a window owns is read
// from the window.
std::vector<platform::Rect> RegionObjectRects(const RegionObject& region);

}  // namespace platform::win32
