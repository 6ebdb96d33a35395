#pragma once

#include <cstdint>

namespace platform {

// Opaque handles, as the program's windows and graphics objects are known to the code above
// this layer. A handle is a number of its own type, so that a device context cannot be passed
// where a region belongs: the zero value (HRGN{}) is never a valid one, and a handle whose object
// has gone resolves to nothing instead of to freed memory.
enum class HWND : std::uintptr_t {};
enum class HDC : std::uintptr_t {};
enum class HRGN : std::uintptr_t {};
enum class HBRUSH : std::uintptr_t {};

// A handle's number, as it is written into texts (a canvas's Tag).
template <typename Handle>
constexpr std::uintptr_t HandleValue(Handle handle) {
    return static_cast<std::uintptr_t>(handle);
}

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
