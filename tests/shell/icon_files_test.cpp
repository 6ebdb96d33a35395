// The icon in the files the installers take: the PNG for the desktop's icon theme and the
// Windows icon resources. Both must show exactly the icon's pixel data.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/image_file.h"
#include "platform/standard_palette.h"
#include "shell/icons.h"
#include "shell/win_icon_resource.h"

namespace {

std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Read16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(IconFiles, PngShowsThePixelDataAtEachScale) {
    char pattern[] = "/tmp/kobanto-icon-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    const platform::Image icon = shell::ProgramIcon();
    for (const int scale : {1, 2, 4}) {
        const std::string path = (folder / ("icon" + std::to_string(scale) + ".png")).string();
        ASSERT_TRUE(platform::SavePng(icon, path, scale));
        const QImage png(QString::fromStdString(path));
        ASSERT_EQ(png.width(), 32 * scale);
        ASSERT_EQ(png.height(), 32 * scale);
        for (int y = 0; y < png.height(); ++y) {
            for (int x = 0; x < png.width(); ++x) {
                const QRgb p = png.pixel(x, y);
                ASSERT_EQ(platform::Rgb(qRed(p), qGreen(p), qBlue(p)),
                          icon.At(x / scale, y / scale))
                    << "scale " << scale << " at " << x << "," << y;
            }
        }
    }
    // An image short of its colours is refused, not read beyond them.
    const std::string bad = (folder / "short.png").string();
    EXPECT_FALSE(platform::SavePng(platform::Image{2, 2, {icon.At(0, 0)}}, bad, 1));
    EXPECT_FALSE(std::filesystem::exists(bad));
    std::filesystem::remove_all(folder);
}

TEST(IconFiles, WindowsIconImageIsAFourBitBitmapOfTheIcon) {
    const platform::Image icon = shell::ProgramIcon();
    const std::vector<std::uint8_t> res = shell::IconImageResource(icon);
    ASSERT_EQ(res.size(), 40u + 16u * 4u + 32u * 16u + 32u * 4u);
    EXPECT_EQ(Read32(res, 0), 40u);    // header size
    EXPECT_EQ(Read32(res, 4), 32u);    // width
    EXPECT_EQ(Read32(res, 8), 64u);    // colour bitmap and mask
    EXPECT_EQ(Read16(res, 12), 1u);    // planes
    EXPECT_EQ(Read16(res, 14), 4u);    // bits per pixel
    EXPECT_EQ(Read32(res, 16), 0u);    // uncompressed
    EXPECT_EQ(Read32(res, 20), 640u);  // image bytes
    // The palette as blue, green, red, 0: index 10 is lime, 2 the table's green.
    EXPECT_EQ(res[40 + 10 * 4 + 1], 255);
    EXPECT_EQ(res[40 + 2 * 4 + 1], 128);
    EXPECT_EQ(res[40 + 2 * 4 + 2], 0);
    const std::size_t bits = 40 + 64;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const std::size_t row = bits + static_cast<std::size_t>(31 - y) * 16;  // bottom-up
            const std::uint8_t byte = res[row + static_cast<std::size_t>(x / 2)];
            const int index = x % 2 == 0 ? byte >> 4 : byte & 0x0F;
            ASSERT_EQ(platform::kStandardPalette[static_cast<std::size_t>(index)], icon.At(x, y))
                << x << "," << y;
        }
    }
    for (std::size_t i = bits + 512; i < res.size(); ++i) {
        ASSERT_EQ(res[i], 0) << "mask: every pixel opaque";
    }
}

TEST(IconFiles, WindowsIconGroupNamesImage30001) {
    const platform::Image icon = shell::ProgramIcon();
    const std::vector<std::uint8_t> group = shell::IconGroupResource(icon, 30001, 744);
    ASSERT_EQ(group.size(), 20u);
    EXPECT_EQ(Read16(group, 0), 0u);
    EXPECT_EQ(Read16(group, 2), 1u);   // icons
    EXPECT_EQ(Read16(group, 4), 1u);   // one image
    EXPECT_EQ(group[6], 32);           // width
    EXPECT_EQ(group[7], 32);           // height
    EXPECT_EQ(group[8], 16);           // colours
    EXPECT_EQ(Read16(group, 10), 1u);  // planes
    EXPECT_EQ(Read16(group, 12), 4u);  // bits per pixel
    EXPECT_EQ(Read32(group, 14), 744u);
    EXPECT_EQ(Read16(group, 18), 30001u);
}

}  // namespace
