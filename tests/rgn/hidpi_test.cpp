// On a screen at twice the scale each pixel of a view is a solid 2 x 2 square, and the shape
// cuts exactly along those squares.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/screen.h"
#include "rgn/rgn_user_function.h"
#include "tests/support/window_probe.h"

namespace {

using namespace mod_RGN_UserFunction;

TEST(HighDpi, PiecesAreCrispAndShapesLineUpWithTheirPixels) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    platform::Form form("HiDpiForm");
    form.SetBackColor(platform::Rgb(0, 128, 0));
    form.Resize(PixelToTwipX(32), PixelToTwipY(32));
    form.Cls();
    platform::PictureBox hand(form);
    platform::PictureBox dealer(form);
    MakeRGNCanvas(hand, rgn::CanvasMode::PaintPieces, PixelToTwipX(32), PixelToTwipY(32));
    MakeRGNCanvas(dealer, rgn::CanvasMode::PaintPieces, PixelToTwipX(32), PixelToTwipY(32));
    for (int k = 0; k < 3; ++k) {
        AddRGNPiece(25 + k, hand, PixelToTwipX(11), PixelToTwipY(5 * k + 8));
        AddRGNPiece(7, hand, PixelToTwipX(11), PixelToTwipY(5 * k + 8));
    }
    AddRGNPiece(1, hand, PixelToTwipX(11), PixelToTwipY(5));
    SetRGNCanvas(hand);
    AddRGNPiece(3, dealer, PixelToTwipX(11), PixelToTwipY(-8));
    AddRGNPiece(11, dealer, 0, PixelToTwipY(18));
    SetRGNCanvas(dealer);
    form.Show();
    ASSERT_TRUE(probe::WaitShown(form.hwnd()));

    const platform::Image shown = probe::Shown(form.hwnd());
    ASSERT_EQ(shown.width, 64);
    ASSERT_EQ(shown.height, 64);
    const platform::PictureBoxSnapshot upper = dealer.Snapshot();
    const platform::PictureBoxSnapshot lower = hand.Snapshot();
    ASSERT_EQ(upper.image.width, 32);
    int pieceSquares = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int lx = x / 2;
            const int ly = y / 2;
            platform::Color want = platform::Rgb(0, 128, 0);
            if (upper.Shows(lx, ly)) {
                want = upper.image.At(lx, ly);
            } else if (lower.Shows(lx, ly)) {
                want = lower.image.At(lx, ly);
            }
            pieceSquares += want != platform::Rgb(0, 128, 0);
            ASSERT_EQ(shown.At(x, y), want) << "device pixel " << x << ", " << y;
        }
    }
    EXPECT_GT(pieceSquares, 4 * 200);
}

}  // namespace
