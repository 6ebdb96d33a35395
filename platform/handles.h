#pragma once

#include <cstdint>

namespace platform {

// Opaque handles, as the program's windows and graphics objects are known to the code above
// this layer. A handle is a number of its own type, so that a device context cannot be passed
// where a region belongs: the zero value (RegionHandle{}) is never a valid one, and a handle whose
// object has gone resolves to nothing instead of to freed memory.
enum class WindowHandle : std::uintptr_t {};
enum class DeviceContext : std::uintptr_t {};
enum class RegionHandle : std::uintptr_t {};
enum class BrushHandle : std::uintptr_t {};

// A handle's number, as it is written into texts (a canvas's Tag).
template <typename Handle>
constexpr std::uintptr_t HandleValue(Handle handle) {
    return static_cast<std::uintptr_t>(handle);
}

// A colour as 0x00BBGGRR, the layout the program's colour constants are written in.
using Color = std::uint32_t;

constexpr Color Rgb(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedValue(Color c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenValue(Color c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueValue(Color c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

}  // namespace platform
