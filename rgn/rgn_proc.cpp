#include "rgn/rgn_proc.h"

#include <algorithm>
#include <string>

#include "platform/application.h"
#include "platform/gdi_guards.h"
#include "platform/regions.h"
#include "platform/screen.h"
#include "rgn/canvas_tag.h"
#include "rgn/rgn_data.h"
#include "rgn/rgn_pictures.h"
#include "rgn/rgn_user_function.h"
#include "rgn/twips_arithmetic.h"

namespace mod_RGN_Proc {
namespace {

using namespace platform;

// A record is the header and its one rectangle; the second rectangle of the row is not read.
constexpr std::uint32_t kRecordBytes = sizeof(RegionDataHeader) + sizeof(Rect);

[[noreturn]] void RegionFailure() {
    platform::ShowMessageBox("It failed in reading of region data.");
    platform::EndProgram();
}

// Whole-pixel move of a piece. Pieces are at most 32 px wide, so a move clamped to 2^28 px still
// lies beyond every screen; the clamp only keeps regions in the range they are kept in.
int PixelMove(int twips, int twipsPerPixel) {
    constexpr int kFar = 1 << 28;
    return std::clamp(rgn::TwipsToPixels(twips, twipsPerPixel), -kFar, kFar);
}

bool Paints(rgn::CanvasMode mode) {
    return mode == rgn::CanvasMode::PaintPieces || mode == rgn::CanvasMode::FillPieces;
}

}  // namespace

void MakeRGNCanvas(PictureBox& canvas, rgn::CanvasMode mode, int width, int height) {
    if (!mod_RGN_Data::RGNLoaded) {
        mod_RGN_Data::LoadRGNData();
        mod_RGN_Data::RGNLoaded = true;
    }
    canvas.SetTag(rgn::WriteCanvasTag(RegionHandle{}, rgn::CanvasModeText(mode)));
    canvas.SetLeft(0);
    canvas.SetTop(0);
    canvas.SetAutoRedraw(true);
    canvas.SetWidth(width == -1 ? ScreenWidthTwips() : width);
    canvas.SetHeight(height == -1 ? mod_RGN_UserFunction::FullScreenHeight() : height);
    canvas.Cls();
}

void AddRGNPiece(int piece, PictureBox& canvas, int x, int y, std::optional<Color> colour) {
    // The image and the region must land on the same pixels: both use the snapped position.
    x = mod_RGN_UserFunction::PixelToTwipX(mod_RGN_UserFunction::TwipToPixelX(x));
    y = mod_RGN_UserFunction::PixelToTwipY(mod_RGN_UserFunction::TwipToPixelY(y));
    const rgn::CanvasTag tag = rgn::ReadCanvasTag(canvas.Tag());
    const RegionHandle joined = JoinPieceRGN(tag.region, piece, x, y);
    if (Paints(tag.mode)) {
        if (tag.region == RegionHandle{}) {
            canvas.Cls();  // the first piece since preparing or applying starts a new picture
        }
        PaintRGNPiece(piece, canvas, x, y);
    }
    canvas.SetTag(rgn::WriteCanvasTag(joined, rgn::CanvasModeText(tag.mode)));
    if (tag.mode == rgn::CanvasMode::FillPieces) {
        const LogicalBrush description{BrushStyle::Solid, colour.value_or(canvas.BackColor()), 0};
        const OwnedObject brush(CreateBrushIndirect(description));
        const SelectedObject selected(canvas.hdc(), brush.get());
        const OwnedObject area(MakePieceRGN(piece, x, y));
        FillRgn(canvas.hdc(), area.get(), brush.get());
    }
}

void SetRGNCanvas(PictureBox& canvas) {
    const rgn::CanvasTag tag = rgn::ReadCanvasTag(canvas.Tag());
    if (SetWindowRgn(canvas.hwnd(), tag.region, true) == 0 && tag.region != RegionHandle{}) {
        // The window is gone and did not take the region: nobody else would release it.
        DeleteObject(tag.region);
    }
    canvas.SetTag(rgn::WriteCanvasTag(RegionHandle{}, tag.modeText));
    ProcessPendingEvents();
}

RegionHandle MakePieceRGN(int piece, int x, int y) {
    if (piece < 0 || piece >= mod_RGN_Data::PieceCount) {
        RegionFailure();  // there is no record to read
    }
    const WorldTransform identity{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    const RegionData& record = mod_RGN_Data::RGNPieceData[static_cast<std::size_t>(piece)];
    const RegionHandle region = ExtCreateRegion(&identity, kRecordBytes, &record);
    if (region == RegionHandle{}) {
        RegionFailure();
    }
    if (x != 0 || y != 0) {
        OffsetRgn(region, PixelMove(x, TwipsPerPixelX()), PixelMove(y, TwipsPerPixelY()));
    }
    return region;
}

RegionHandle JoinPieceRGN(RegionHandle accumulated, int piece, int x, int y) {
    const RegionHandle joined = MakePieceRGN(piece, x, y);
    if (accumulated != RegionHandle{}) {
        CombineRgn(joined, accumulated, joined, CombineMode::Or);
        DeleteObject(accumulated);
    }
    return joined;
}

void PaintRGNPiece(int piece, PictureBox& canvas, int x, int y) {
    const OwnedObject clip(MakePieceRGN(piece, 0, 0));
    OffsetRgn(clip.get(), PixelMove(x, TwipsPerPixelX()), PixelMove(y, TwipsPerPixelY()));
    const SelectedClip clipped(canvas.hdc(), clip.get());
    canvas.PaintPicture(frm_RGN_Picture::pPicture(piece), x, y);
}

}  // namespace mod_RGN_Proc
