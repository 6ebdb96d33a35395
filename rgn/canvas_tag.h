#pragma once

// The text a canvas keeps in its Tag: the handle of its accumulated region and its mode, as
// "<handle>,<mode>" in decimal. The library keeps nothing else about a canvas.

#include <string>

#include "platform/handles.h"

namespace rgn {

// What a canvas does with each piece added to it, by the number its Tag holds. A Tag may hold any
// number: the mode keeps it as read, so that it is written back unchanged, and every number but
// PaintPieces and FillPieces acts as ShapeOnly.
enum class CanvasMode : int {
    ShapeOnly = 0,    // the pieces only shape the window
    PaintPieces = 1,  // each piece's image is painted too
    FillPieces = 2,   // each piece's rectangle is filled with a colour too
};

constexpr CanvasMode CanvasModeFromNumber(int number) {
    return static_cast<CanvasMode>(number);
}
constexpr int CanvasModeNumber(CanvasMode mode) {
    return static_cast<int>(mode);
}
// The mode as its Tag writes it: the number in decimal.
std::string CanvasModeText(CanvasMode mode);

struct CanvasTag {
    platform::RegionHandle region{};  // 0: nothing accumulated since preparing or applying
    CanvasMode mode = CanvasMode::ShapeOnly;
    std::string modeText;  // the text after the first comma, as it stands
};

// Reads both fields as numbers: leading blanks, an optional sign and digits; anything else
// reads as 0. A text without a comma reads as handle 0 and mode 0.
CanvasTag ReadCanvasTag(const std::string& tag);

std::string WriteCanvasTag(platform::RegionHandle region, const std::string& modeText);

}  // namespace rgn
