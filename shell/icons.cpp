#include "shell/icons.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/standard_palette.h"

namespace shell {
namespace {

// One character per pixel, each naming a colour of the standard palette:
//   K black   m maroon  .  green   o olive   n navy  p purple  t teal   s silver
//   a gray    r red     G  lime    y yellow  b blue  f fuchsia c aqua   W white
constexpr std::string_view kColourCodes = "Km.onptsarGybfcW";

using Grid = std::array<std::string_view, 32>;

// The table in miniature: the green field in its bright frame, the dealer's red card back
// breaking through the frame at the top with the bet bar under it, and three columns of
// overlapping cards (A J 7 of spades; a queen and 7 of diamonds; 2 of diamonds).
constexpr Grid kProgramIcon = {
    "GGGGGGGGGGGGrrrrrrrrGGGGGGGGGGGG", "G...........rWrrrrWr...........G",
    "G...........rrWrrWrr...........G", "G...........rrrWWrrr...........G",
    "G...........rrWrrWrr...........G", "G...........rWrrrrWr...........G",
    "G...........yyyyyyyy...........G", "G...........oooooooo...........G",
    "G..ssssssss.ssssssss.ssssssss..G", "G..sWWKWWWs.sWWKWWWs.sWrrWWWs..G",
    "G..sWKWKWWs.sWKWKWWs.sWWWrWWs..G", "G..sWKKKWWs.sWKWKWWs.sWWrWWWs..G",
    "G..sWKWKWWs.sWKKWWWs.sWrWWWWs..G", "G..sWKWKWWs.sWWKKWWs.sWrrrWWs..G",
    "G..ssssssss.ssssssss.sWWrWWWs..G", "G..sWWWKWWs.sWrrrWWs.sWrrrWWs..G",
    "G..sWWWKWWs.sWWWrWWs.srrrrrWs..G", "G..sWWWKWWs.sWWrWWWs.sWrrrWWs..G",
    "G..sWKWKWWs.sWWrWWWs.sWWrWWWs..G", "G..sWWKWWWs.sWWrWWWs.ssssssss..G",
    "G..ssssssss.sWWrWWWs...........G", "G..sWKKKWWs.sWrrrWWs...........G",
    "G..sWWWKWWs.srrrrrWs...........G", "G..sWWKWWWs.sWrrrWWs...........G",
    "G..sWWKWWWs.sWWrWWWs...........G", "G..sWWKWWWs.ssssssss...........G",
    "G..sWWKWWWs....................G", "G..sWKKKWWs....................G",
    "G..sKKKKKWs....................G", "G..sWWKWWWs....................G",
    "G..ssssssss....................G", "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
};

// A maroon frame dotted with red, on black, with two small white marks.
constexpr Grid kForm1Icon = {
    "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK", "KmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmK",
    "KmrmmmrmmmrmmmrmmmrmmmrmmmrmmmmK", "KmmmmmmmmmmmmmmmmmmmmmmmmmmmmrmK",
    "KmmmKKKKKKKKKKKKKKKKKKKKKKKKmmmK", "KmmmKKKKKKKKKKKKKKKKKKKKKKKKmmmK",
    "KmrmKKKKKKKKKKKKKKKKKKKKKKKKmmmK", "KmmmKKKKKKKKKKKKKKKKKKKKKKKKmrmK",
    "KmmmKKKKKKKKKKKKKKKKKKKKKKKKmmmK", "KmmmKKKKKKKKKKKKKKKKKKKKKKKKmmmK",
    "KmrmKKKKKKKKKKKKKKKKKKKKKKKKmmmK", "KmmmKKKKKKKKKKKKKKKKKKKKKKKKmrmK",
    "KmmmKKKKKKKKKKKKKKKKKKKKKKKKmmmK", "KmmmKKKKKKKKKKKKKKKKKKKKKKKKmmmK",
    "KmrmKKKKKKKWWKKKKKKWWKKKKKKKmmmK", "KmmmKKKKKKKWWKKKKKKWWKKKKKKKmrmK",
    "KmmmKKKKKKKWWKKKKKKWWKKKKKKKmmmK", "KmmmKKKKKKKKKKKKKKKKKKKKKKKKmmmK",
    "KmrmKKKKKKKKKKKKKKKKKKKKKKKKmmmK", "KmmmKKKKKKKKKKKKKKKKKKKKKKKKmrmK",
    "KmmmKKKKKKKKKKKKKKKKKKKKKKKKmmmK", "KmmmKKKKKKKKKKKKKKKKKKKKKKKKmmmK",
    "KmrmKKKKKKKKKKKKKKKKKKKKKKKKmmmK", "KmmmKKKKKKKKKKKKKKKKKKKKKKKKmrmK",
    "KmmmKKKKKKKKKKKKKKKKKKKKKKKKmmmK", "KmmmKKKKKKKKKKKKKKKKKKKKKKKKmmmK",
    "KmrmKKKKKKKKKKKKKKKKKKKKKKKKmmmK", "KmmmKKKKKKKKKKKKKKKKKKKKKKKKmrmK",
    "KmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmK", "KmmrmmmrmmmrmmmrmmmrmmmrmmmrmmmK",
    "KmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmK", "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
};

platform::Image FromGrid(const Grid& grid) {
    platform::Image image;
    image.width = 32;
    image.height = static_cast<int>(grid.size());
    image.pixels.reserve(static_cast<std::size_t>(image.width * image.height));
    for (const std::string_view row : grid) {
        for (const char code : row) {
            const std::size_t index = kColourCodes.find(code);
            image.pixels.push_back(platform::kStandardPalette[index]);
        }
    }
    return image;
}

// Every row 32 characters, every character a colour code: checked while compiling.
constexpr bool WellFormed(const Grid& grid) {
    for (const std::string_view row : grid) {
        if (row.size() != 32) {
            return false;
        }
        for (const char code : row) {
            if (kColourCodes.find(code) == std::string_view::npos) {
                return false;
            }
        }
    }
    return true;
}
static_assert(kColourCodes.size() == platform::kStandardPalette.size());
static_assert(WellFormed(kProgramIcon));
static_assert(WellFormed(kForm1Icon));

}  // namespace

platform::Image ProgramIcon() {
    return FromGrid(kProgramIcon);
}

platform::Image Form1Icon() {
    return FromGrid(kForm1Icon);
}

}  // namespace shell
