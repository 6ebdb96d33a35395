#pragma once

// The text a canvas keeps in its Tag: the handle of its accumulated region and its mode, as
// "<handle>,<mode>" in decimal. The library keeps nothing else about a canvas.

#include <string>

#include "platform/handles.h"

namespace rgn {

struct CanvasTag {
    platform::RegionHandle region{};  // 0: nothing accumulated since preparing or applying
    int mode = 0;
    std::string modeText;  // the text after the first comma, as it stands
};

// Reads both fields as numbers: leading blanks, an optional sign and digits; anything else
// reads as 0. A text without a comma reads as handle 0 and mode 0.
CanvasTag ReadCanvasTag(const std::string& tag);

std::string WriteCanvasTag(platform::RegionHandle region, const std::string& modeText);

}  // namespace rgn
