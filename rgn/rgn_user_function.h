#pragma once

// The region canvas as the rest of the program uses it: shaped picture boxes built from pieces,
// and the conversions between twips and the screen's pixels.

#include <optional>

#include "platform/handles.h"
#include "platform/picture_box.h"

namespace mod_RGN_UserFunction {

// Prepares the box as an empty canvas: mode 0 shapes only, 1 also paints each piece, 2 also
// fills each piece's rectangle with the colour given to AddRGNPiece (else the box's BackColor);
// width and height in twips, -1 for the full screen.
void MakeRGNCanvas(platform::PictureBox& canvas, int mode, int width, int height);
// Adds piece 0..37 with its image's top-left corner at (x, y) twips of the canvas.
void AddRGNPiece(int piece, platform::PictureBox& canvas, int x, int y,
                 std::optional<platform::COLORREF> colour = {});
// Shapes the canvas's window to the pieces added since it was prepared or last applied.
void SetRGNCanvas(platform::PictureBox& canvas);

// Twips to whole pixels, truncated toward zero (at 15 twips per pixel, 29 gives 1, -7 gives 0),
// and back; results beyond the int range saturate.
int TwipToPixelX(int twips);
int TwipToPixelY(int twips);
int PixelToTwipX(int pixels);
int PixelToTwipY(int pixels);

// The client height of a full-screen window plus one caption bar, in twips.
int FullScreenHeight();

}  // namespace mod_RGN_UserFunction
