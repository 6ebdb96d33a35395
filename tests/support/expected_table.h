#pragma once

// The table as it must look for a state, painted straight from the layout, the piece rectangles
// and the piece images: what the real window is compared with, pixel for pixel.

#include "game/table_state.h"
#include "platform/image.h"
#include "view/table_layout.h"

namespace testsupport {

using view::kTableSize;

// The bare table: felt green with the light-green frame on the outermost ring.
platform::Image BareTable();

// The table showing the given layout: the views painted lowest first (Picture1(0) up to
// Picture2), each piece clipped to its rectangle and to the view.
platform::Image ExpectedTable(const view::TableLayoutResult& layout);

// The same for a state (its layout through TableLayout).
platform::Image ExpectedTable(const game::TableState& state);

// Pixels in which two images of the same size differ.
int DifferingPixels(const platform::Image& a, const platform::Image& b);

// A readable picture of the differences, one character per pixel ('.' equal, '#' different).
std::string DifferenceMap(const platform::Image& a, const platform::Image& b);

}  // namespace testsupport
