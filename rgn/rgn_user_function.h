#pragma once

// The region canvas as the rest of the program uses it: shaped picture boxes built from pieces,
// and the conversions between twips and the screen's pixels.

#include "rgn/rgn_proc.h"

namespace mod_RGN_UserFunction {

// The canvas operations, as mod_RGN_Proc implements and documents them.
using mod_RGN_Proc::AddRGNPiece;
using mod_RGN_Proc::MakeRGNCanvas;
using mod_RGN_Proc::SetRGNCanvas;

// Twips to whole pixels, truncated toward zero (at 15 twips per pixel, 29 gives 1, -7 gives 0),
// and back; results beyond the int range saturate.
int TwipToPixelX(int twips);
int TwipToPixelY(int twips);
int PixelToTwipX(int pixels);
int PixelToTwipY(int pixels);

// The client height of a full-screen window plus one caption bar, in twips.
int FullScreenHeight();

}  // namespace mod_RGN_UserFunction
