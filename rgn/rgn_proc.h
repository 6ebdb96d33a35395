#pragma once

// The region canvas: picture boxes shaped and painted from pieces. Reached through
// mod_RGN_UserFunction; the piece-region steps are internal, declared here for their tests.

#include <optional>

#include "platform/handles.h"
#include "platform/picture_box.h"

namespace mod_RGN_Proc {

// Prepares the box as an empty canvas in `mode` (0 shape only, 1 shape and paint, 2 paint and
// fill; any other value acts as 0) of the given size in twips, -1 for the full screen. The first
// call loads the piece table.
void MakeRGNCanvas(platform::PictureBox& canvas, int mode, int width, int height);

// Unites the piece's rectangle, at (x, y) twips snapped to whole pixels, into the canvas's
// accumulated shape, and paints the piece as the mode says.
void AddRGNPiece(int piece, platform::PictureBox& canvas, int x, int y,
                 std::optional<platform::COLORREF> colour = {});

// Gives the canvas's window the accumulated shape (none: the whole rectangle shows), starts the
// next accumulation empty and handles pending events before returning.
void SetRGNCanvas(platform::PictureBox& canvas);

// Internal steps.

// A new region: the piece's rectangle moved to (x, y) twips; the caller owns it. When no region
// can be made the program ends with the region failure message.
platform::HRGN MakePieceRGN(int piece, int x, int y);
// The piece at (x, y) united with `accumulated` (0 for none), which is consumed.
platform::HRGN JoinPieceRGN(platform::HRGN accumulated, int piece, int x, int y);
// Paints the piece's image at (x, y) twips, clipped to its rectangle.
void PaintRGNPiece(int piece, platform::PictureBox& canvas, int x, int y);

}  // namespace mod_RGN_Proc
