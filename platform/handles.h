#pragma once

#include <cstdint>

namespace platform {

// Opaque handles, as the program's windows and graphics objects are known to the code above
// this layer. A handle is a plain number: 0 is never a valid one, and a handle whose object has
// gone resolves to nothing instead of to freed memory.
using HWND = std::uintptr_t;
using HDC = std::uintptr_t;
using HRGN = std::uintptr_t;
using HBRUSH = std::uintptr_t;
using HGDIOBJ = std::uintptr_t;

// A colour as 0x00BBGGRR, the layout the program's colour constants are written in.
using COLORREF = std::uint32_t;

constexpr COLORREF Rgb(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedValue(COLORREF c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenValue(COLORREF c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueValue(COLORREF c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

}  // namespace platform
