#include "shell/win_icon_resource.h"

#include "platform/standard_palette.h"

namespace shell {
namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

std::uint32_t RowBytes(int width, int bitsPerPixel) {
    // Bitmap rows are padded to whole 32-bit words.
    return static_cast<std::uint32_t>((width * bitsPerPixel + 31) / 32 * 4);
}

}  // namespace

std::vector<std::uint8_t> IconImageResource(const platform::Image& image) {
    const std::uint32_t colourRow = RowBytes(image.width, 4);
    const std::uint32_t maskRow = RowBytes(image.width, 1);
    const auto height = static_cast<std::uint32_t>(image.height);
    std::vector<std::uint8_t> out;
    // BITMAPINFOHEADER; the height counts the colour bitmap and the mask together.
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(image.width));
    Put32(out, height * 2);
    Put16(out, 1);  // planes
    Put16(out, 4);  // bits per pixel
    Put32(out, 0);  // no compression
    Put32(out, (colourRow + maskRow) * height);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 16);  // colours used
    Put32(out, 0);
    for (const platform::Color c : platform::kStandardPalette) {
        out.push_back(static_cast<std::uint8_t>(platform::BlueValue(c)));
        out.push_back(static_cast<std::uint8_t>(platform::GreenValue(c)));
        out.push_back(static_cast<std::uint8_t>(platform::RedValue(c)));
        out.push_back(0);
    }
    // The colour bitmap, bottom row first, two pixels a byte, the left one in the high nibble.
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(colourRow, 0);
        for (int x = 0; x < image.width; ++x) {
            const int index = platform::StandardPaletteIndex(image.At(x, y));
            const auto nibble = static_cast<std::uint8_t>(index < 0 ? 0 : index);
            row[static_cast<std::size_t>(x / 2)] |= x % 2 == 0 ? nibble << 4 : nibble;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    // The mask: every pixel opaque.
    out.insert(out.end(), static_cast<std::size_t>(maskRow * height), 0);
    return out;
}

std::vector<std::uint8_t> IconGroupResource(const platform::Image& image, std::uint16_t imageId,
                                            std::uint32_t imageBytes) {
    std::vector<std::uint8_t> out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // icons, not cursors
    Put16(out, 1);  // one image
    out.push_back(static_cast<std::uint8_t>(image.width >= 256 ? 0 : image.width));
    out.push_back(static_cast<std::uint8_t>(image.height >= 256 ? 0 : image.height));
    out.push_back(16);  // colours
    out.push_back(0);
    Put16(out, 1);  // planes
    Put16(out, 4);  // bits per pixel
    Put32(out, imageBytes);
    Put16(out, imageId);
    return out;
}

}  // namespace shell
