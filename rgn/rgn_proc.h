#pragma once

// The region canvas: picture boxes shaped and painted from pieces. The rest of the program reaches
// the three canvas operations through mod_RGN_UserFunction; the piece-region steps are internal,
// declared here for their tests.

#include <optional>

#include "platform/handles.h"
#include "platform/picture_box.h"
#include "rgn/canvas_tag.h"

namespace mod_RGN_Proc {

// Prepares the box as an empty canvas in `mode`: ShapeOnly, PaintPieces, or FillPieces with the
// colour given to AddRGNPiece (else the box's BackColor); any other number acts as ShapeOnly. Width
// and height in twips, -1 for the full screen. The first call loads the piece table.
void MakeRGNCanvas(platform::PictureBox& canvas, rgn::CanvasMode mode, int width, int height);

// Adds piece 0..37 with its image's top-left corner at (x, y) twips of the canvas, snapped to
// whole pixels: unites the piece's rectangle into the canvas's accumulated shape, and paints the
// piece as the mode says.
void AddRGNPiece(int piece, platform::PictureBox& canvas, int x, int y,
                 std::optional<platform::Color> colour = {});

// Gives the canvas's window the shape of the pieces added since it was prepared or last applied
// (none: the whole rectangle shows), starts the next accumulation empty and handles pending
// events before returning.
void SetRGNCanvas(platform::PictureBox& canvas);

// Internal steps.

// A new region: the piece's rectangle moved to (x, y) twips; the caller owns it. When no region
// can be made the program ends with the region failure message.
platform::RegionHandle MakePieceRGN(int piece, int x, int y);
// The piece at (x, y) united with `accumulated` (0 for none), which is consumed.
platform::RegionHandle JoinPieceRGN(platform::RegionHandle accumulated, int piece, int x, int y);
// Paints the piece's image at (x, y) twips, clipped to its rectangle.
void PaintRGNPiece(int piece, platform::PictureBox& canvas, int x, int y);

}  // namespace mod_RGN_Proc
