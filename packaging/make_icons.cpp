// Build-time tool: writes the program icon, from its pixel data, in the forms the installers
// need.
//   kobanto_icons png FILE SCALE     the icon as a PNG, each pixel a SCALE x SCALE square
//   kobanto_icons drawn FILE SIZE    the icon drawn for a menu size that is no whole multiple of
//                                    32 (16, 22, 24, 48), as a PNG
//   kobanto_icons win FOLDER         the Windows icon resources for kobanto.rc

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/image_file.h"
#include "platform/standard_palette.h"
#include "shell/icons.h"
#include "shell/win_icon_resource.h"

namespace {

// The standard palette's colours the icon is drawn in.
enum Colour : std::size_t {
    kBlack = 0,
    kGreen = 2,
    kOlive = 3,
    kSilver = 7,
    kRed = 9,
    kLime = 10,
    kYellow = 11,
    kWhite = 15,
};

// How the 32-pixel icon's parts are measured at a size where scaling it would blur it: the same
// table in miniature (a frame, the dealer's red card back breaking through it at the top with the
// bet bar under it, three columns of three, two and one overlapping cards), every length a whole
// number of pixels chosen for that size.
struct Measures {
    int size;
    int margin;      // the field between the frame and the outer card columns
    int cardWidth;   // also the card back's width
    int gap;         // between two card columns
    int backHeight;  // the card back's, from the top edge
    int barRows;     // the bet bar: yellow, then olive when there are two rows or more
    int step;        // how much of a card shows under the next one
    int cardHeight;  // the last card of a column, whole
};

// 1 + margin + 3 cardWidth + 2 gap + margin + 1 = size, and the first column ends on the row
// above the bottom frame: backHeight + barRows + 2 step + cardHeight = size - 1.
constexpr Measures kDrawnSizes[] = {
    {16, 0, 4, 1, 3, 1, 2, 7},
    {22, 0, 6, 1, 4, 2, 3, 9},
    {24, 1, 6, 1, 4, 2, 4, 9},
    {48, 3, 12, 2, 9, 3, 9, 17},
};

constexpr bool Fits(const Measures& m) {
    return 2 + 2 * m.margin + 3 * m.cardWidth + 2 * m.gap == m.size &&
           m.backHeight + m.barRows + 2 * m.step + m.cardHeight == m.size - 1;
}
static_assert(std::all_of(std::begin(kDrawnSizes), std::end(kDrawnSizes), Fits));

class Canvas {
  public:
    explicit Canvas(int size)
        : size_(size), pixels_(static_cast<std::size_t>(size * size), kGreen) {}

    void Fill(int left, int top, int width, int height, Colour colour) {
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                pixels_[static_cast<std::size_t>(y * size_ + x)] = colour;
            }
        }
    }
    void Set(int x, int y, Colour colour) { Fill(x, y, 1, 1, colour); }

    platform::Image ToImage() const {
        platform::Image image;
        image.width = size_;
        image.height = size_;
        for (const std::size_t index : pixels_) {
            image.pixels.push_back(platform::kStandardPalette[index]);
        }
        return image;
    }

  private:
    int size_;
    std::vector<std::size_t> pixels_;
};

// A card's outline, open at the bottom unless it is the last of its column, and its rank's mark
// in the top left corner; the last card has its suit's pip in the middle.
void DrawCard(Canvas& canvas, int left, int top, int width, int height, bool last, Colour ink) {
    canvas.Fill(left, top, width, height, kSilver);
    canvas.Fill(left + 1, top + 1, width - 2, height - (last ? 2 : 1), kWhite);
    const int mark = std::max(1, width / 6);
    canvas.Fill(left + 1 + (width >= 6 ? 1 : 0), top + 1 + (height >= 9 ? 1 : 0), mark, mark, ink);
    if (last) {
        // A diamond (a single pixel, a cross, a larger diamond) in the middle of the face.
        const int cx = left + width / 2;
        const int cy = top + height / 2 + 1;
        const int radius = (width - 4) / 3;
        for (int dy = -radius; dy <= radius; ++dy) {
            const int half = radius - std::abs(dy);
            canvas.Fill(cx - half - (width % 2 == 0 ? 1 : 0), cy + dy,
                        2 * half + 1 + (width % 2 == 0 ? 1 : 0), 1, ink);
        }
    }
}

platform::Image DrawnIcon(const Measures& m) {
    Canvas canvas(m.size);
    canvas.Fill(0, 0, m.size, m.size, kLime);
    canvas.Fill(1, 1, m.size - 2, m.size - 2, kGreen);
    const auto columnLeft = [&](int column) {
        return 1 + m.margin + column * (m.cardWidth + m.gap);
    };

    // The dealer's card back over the middle column, with a white cross where it has room.
    const int backLeft = columnLeft(1);
    canvas.Fill(backLeft, 0, m.cardWidth, m.backHeight, kRed);
    if (m.cardWidth >= 6 && m.backHeight >= 4) {
        const int inner = m.cardWidth - 2;
        for (int row = 1; row < m.backHeight; ++row) {
            const int along = (row - 1) * (inner - 1) / std::max(1, m.backHeight - 2);
            canvas.Set(backLeft + 1 + along, row, kWhite);
            canvas.Set(backLeft + m.cardWidth - 2 - along, row, kWhite);
        }
    }
    canvas.Fill(backLeft, m.backHeight, m.cardWidth, m.barRows == 1 ? 1 : m.barRows - 1, kYellow);
    if (m.barRows > 1) {
        canvas.Fill(backLeft, m.backHeight + m.barRows - 1, m.cardWidth, 1, kOlive);
    }

    // Three cards of spades, two and one of diamonds.
    const int top = m.backHeight + m.barRows;
    for (int column = 0; column < 3; ++column) {
        const int cards = 3 - column;
        const Colour ink = column == 0 ? kBlack : kRed;
        for (int card = 0; card < cards; ++card) {
            const bool last = card == cards - 1;
            DrawCard(canvas, columnLeft(column), top + card * m.step, m.cardWidth,
                     last ? m.cardHeight : m.step, last, ink);
        }
    }
    return canvas.ToImage();
}

std::optional<platform::Image> DrawnIconOfSize(int size) {
    for (const Measures& m : kDrawnSizes) {
        if (m.size == size) {
            return DrawnIcon(m);
        }
    }
    return std::nullopt;
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: kobanto_icons png FILE SCALE | kobanto_icons drawn FILE SIZE | "
                 "kobanto_icons win FOLDER\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return Usage();
    }
    const std::string mode = argv[1];
    const platform::Image icon = shell::ProgramIcon();
    if (mode == "png" && argc == 4) {
        const int scale = std::atoi(argv[3]);
        if (!platform::SavePng(icon, argv[2], scale)) {
            std::fprintf(stderr, "kobanto_icons: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (mode == "drawn" && argc == 4) {
        const std::optional<platform::Image> drawn = DrawnIconOfSize(std::atoi(argv[3]));
        if (!drawn) {
            return Usage();
        }
        if (!platform::SavePng(*drawn, argv[2])) {
            std::fprintf(stderr, "kobanto_icons: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (mode == "win" && argc == 3) {
        const std::string folder = argv[2];
        const std::vector<std::uint8_t> image = shell::IconImageResource(icon);
        const std::vector<std::uint8_t> group = shell::IconGroupResource(
            icon, shell::kIconImageId, static_cast<std::uint32_t>(image.size()));
        if (!WriteBytes(folder + "/kobanto_icon_image.bin", image) ||
            !WriteBytes(folder + "/kobanto_icon_group.bin", group)) {
            std::fprintf(stderr, "kobanto_icons: cannot write to %s\n", folder.c_str());
            return 1;
        }
        return 0;
    }
    return Usage();
}
