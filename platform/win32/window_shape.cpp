// Window shapes on Win32: the system's own region of a window, in device pixels, made from the
// runtime's rectangle lists. The system keeps the region it is given and releases it itself
// ("SetWindowRgn function (winuser.h)").

#include "platform/backend/window_shape.h"

#include "platform/win32/native.h"

namespace platform {
namespace {

std::vector<Rect> NativeRects(HRGN native) {
    std::vector<Rect> rects;
    const DWORD size = ::GetRegionData(native, 0, nullptr);
    if (size < sizeof(RegionDataHeader)) {
        return rects;
    }
    std::vector<char> bytes(size);
    auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
    if (::GetRegionData(native, size, data) == 0) {
        return rects;
    }
    const auto* r = reinterpret_cast<const RECT*>(data->Buffer);
    for (DWORD i = 0; i < data->rdh.nCount; ++i) {
        rects.push_back({r[i].left, r[i].top, r[i].right, r[i].bottom});
    }
    return rects;
}

// A new system region of the rectangles, each logical pixel a square of the scale.
HRGN ScaledRegion(const std::vector<Rect>& rects, int scale) {
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    for (const Rect& r : rects) {
        HRGN part =
            ::CreateRectRgn(r.left * scale, r.top * scale, r.right * scale, r.bottom * scale);
        ::CombineRgn(region, region, part, RGN_OR);
        ::DeleteObject(part);
    }
    return region;
}

}  // namespace

namespace backend {

bool SetWindowShape(WindowHandle window, const std::vector<Rect>* shape, bool redraw) {
    const HWND native = win32::NativeWindow(window);
    if (!native) {
        return false;
    }
    // The system is given the shape in its own pixels.
    HRGN given = shape ? ScaledRegion(*shape, win32::Scale()) : nullptr;
    if (::SetWindowRgn(native, given, redraw ? TRUE : FALSE) == 0) {
        if (given) {
            ::DeleteObject(given);
        }
        return false;
    }
    return true;
}

bool ShapeShown(WindowHandle window, std::vector<Rect>& rects) {
    HWND native = win32::NativeWindow(window);
    if (!native) {
        return false;
    }
    HRGN copy = ::CreateRectRgn(0, 0, 0, 0);
    const int kind = ::GetWindowRgn(native, copy);
    if (kind != ERROR) {
        rects = NativeRects(copy);
        // The system's shape is in device pixels, whole squares of the scale.
        for (Rect& r : rects) {
            r = {win32::ToLogical(r.left), win32::ToLogical(r.top), win32::ToLogical(r.right),
                 win32::ToLogical(r.bottom)};
        }
    }
    ::DeleteObject(copy);
    return kind != ERROR;
}

}  // namespace backend

}  // namespace platform
