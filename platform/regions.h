#pragma once

// Regions and brushes by handle, with the record layouts the program builds them from. A region
// is a set of pixels made of rectangles; a brush is a solid colour. Every handle is a plain
// number: a handle that was never made, or whose object has gone, is ignored by every call here
// (the call fails as documented), never followed.
//
// A region given to a window is the window's alone, on every system: the system keeps the region
// itself, not a copy, and the program must make no further call with its handle ("SetWindowRgn
// function (winuser.h)"). Every call here treats such a handle as it treats an unknown one:
// OffsetRgn, CombineRgn (as destination or source) and SelectClipRgn answer Error, FillRgn and
// DeleteObject false, and SetWindowRgn refuses it for any other window. The handle goes stale
// when the window replaces the region or is destroyed.

#include <cstddef>
#include <cstdint>

#include "platform/handles.h"

namespace platform {

// A rectangle in pixels: left and top inclusive, right and bottom exclusive.
struct RECT {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

// The one record type: a list of rectangles.
constexpr std::uint32_t kRegionDataRectangles = 1;

struct RGNDATAHEADER {
    std::uint32_t dwSize;    // size of this header in bytes: 32
    std::uint32_t iType;     // kRegionDataRectangles
    std::uint32_t nCount;    // rectangles in the buffer
    std::uint32_t nRgnSize;  // bytes of rectangle data
    RECT rcBound;
};

// A region record: the header and a buffer with room for two rectangles. Regions are made from
// dwSize + nRgnSize bytes of it, so a one-rectangle record uses the first 48.
struct RGNDATA {
    RGNDATAHEADER rdh;
    char Buffer[2 * sizeof(RECT)];
};

static_assert(sizeof(RECT) == 16);
static_assert(sizeof(RGNDATAHEADER) == 32);
static_assert(offsetof(RGNDATAHEADER, rcBound) == 16);
static_assert(offsetof(RGNDATA, Buffer) == 32);
static_assert(sizeof(RGNDATA) == 64);

// A world transform; only the identity (or none) is accepted here.
struct XFORM {
    float eM11;
    float eM12;
    float eM21;
    float eM22;
    float eDx;
    float eDy;
};

// What CombineRgn, OffsetRgn and SelectClipRgn return: the kind of region left, or Error.
enum class RegionKind {
    Error,
    Empty,
    Simple,   // one rectangle
    Complex,  // more than one
};

// How CombineRgn joins its sources. The program only ever unites regions.
enum class CombineMode {
    Or,
};

// A new region from the first `count` bytes of `data`, or 0 when the record is not a valid
// rectangle list (wrong header size or type, a count of rectangles that does not fit the bytes
// given or the record, a rectangle with right < left or bottom < top, or coordinates beyond
// +-2^29) or the transform is not the identity. A record that is still all zero is refused.
HRGN ExtCreateRegion(const XFORM* transform, std::uint32_t count, const RGNDATA* data);

// Moves the region by whole pixels. A move that would take it beyond +-2^29 is refused (Error,
// region unchanged).
RegionKind OffsetRgn(HRGN region, int dx, int dy);

// destination = a <mode> b; the destination may also be one of the sources.
RegionKind CombineRgn(HRGN destination, HRGN a, HRGN b, CombineMode mode);

// Releases a region or a brush. Refused (false) for unknown handles, stock objects and a region
// that a window owns (the window releases it).
bool DeleteObject(HRGN region);
bool DeleteObject(HBRUSH brush);

// Gives the window the region as its shape, in the window's pixel coordinates: it shows and
// takes the mouse only inside it. Region 0 removes the shape. On success (non-zero) the window
// owns the region and releases it when the region is replaced or the window is destroyed; on
// failure (unknown window or region, or a region another window owns) the caller still owns it.
// Giving a window the region it already owns changes nothing and succeeds.
int SetWindowRgn(HWND window, HRGN region, bool redraw);

// Restricts drawing on the device context to a copy of the region (device pixels); 0 lifts the
// restriction. Returns the kind of clip region, or Error.
RegionKind SelectClipRgn(HDC dc, HRGN region);

enum class BrushStyle : std::uint32_t {
    Solid = 0,
};

struct LOGBRUSH {
    BrushStyle lbStyle;
    COLORREF lbColor;
    std::uintptr_t lbHatch;
};

// A brush from its description; only solid brushes are supported, any other style gives 0.
HBRUSH CreateBrushIndirect(const LOGBRUSH& brush);

// Selects a brush into the device context and returns the brush selected before (a device
// context starts with a stock white brush). An unknown handle gives 0 and changes nothing.
HBRUSH SelectObject(HDC dc, HBRUSH brush);

// Paints the region's pixels on the device context with the brush, within its clip region.
bool FillRgn(HDC dc, HRGN region, HBRUSH brush);

}  // namespace platform
