// Picture boxes: properties, the persistent image, what the window paints and its tooltip.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/form.h"
#include "platform/picture_box.h"
#include "rgn/rgn_user_function.h"
#include "tests/support/window_probe.h"

namespace {

using platform::Rgb;

constexpr int kTwips = 15;

TEST(PictureBox, PositionAndSizeInTwipsOnWholePixels) {
    platform::Form form("PropsForm");
    platform::PictureBox box(form);
    EXPECT_EQ(box.Width(), 0);
    box.Move(3 * kTwips, 22, 32 * kTwips, 8);  // 22 twips is 1.47 px, 8 twips 0.53 px
    EXPECT_EQ(box.Left(), 3 * kTwips);
    EXPECT_EQ(box.Top(), kTwips);
    EXPECT_EQ(box.Width(), 32 * kTwips);
    EXPECT_EQ(box.Height(), kTwips);
    box.SetWidth(-100);  // no negative sizes
    EXPECT_EQ(box.Width(), 0);
    box.SetHeight(INT_MAX);  // nor ones beyond any screen
    EXPECT_LE(box.Height(), (1 << 15) * kTwips);
    box.SetLeft(INT_MIN);
    EXPECT_LT(box.Left(), 0);
    // Each setter moves one edge and keeps the others where they were.
    box.Move(3 * kTwips, 4 * kTwips, 5 * kTwips, 6 * kTwips);
    box.SetLeft(7 * kTwips);
    box.SetTop(8 * kTwips);
    box.SetWidth(9 * kTwips);
    EXPECT_EQ(box.Height(), 6 * kTwips);
    box.SetHeight(10 * kTwips);
    EXPECT_EQ(box.Left(), 7 * kTwips);
    EXPECT_EQ(box.Top(), 8 * kTwips);
    EXPECT_EQ(box.Width(), 9 * kTwips);
    EXPECT_EQ(box.Height(), 10 * kTwips);
    box.SetTag("0,1");
    EXPECT_EQ(box.Tag(), "0,1");
}

TEST(PictureBox, GrowingKeepsTheImageAndPaintsTheRestInBackColor) {
    platform::Form form("GrowForm");
    platform::PictureBox box(form);
    box.SetBackColor(Rgb(10, 20, 30));
    box.Move(0, 0, 2 * kTwips, 2 * kTwips);
    box.Cls();
    box.PaintPicture(platform::Image{1, 1, {Rgb(255, 0, 0)}}, kTwips, kTwips);
    box.SetBackColor(Rgb(0, 0, 255));
    box.SetWidth(4 * kTwips);
    const platform::PictureBoxSnapshot shot = box.Snapshot();
    ASSERT_EQ(shot.image.width, 4);
    EXPECT_EQ(shot.image.At(0, 0), Rgb(10, 20, 30));
    EXPECT_EQ(shot.image.At(1, 1), Rgb(255, 0, 0));
    EXPECT_EQ(shot.image.At(3, 1), Rgb(0, 0, 255));
    box.Cls();
    EXPECT_EQ(box.Snapshot().image.At(1, 1), Rgb(0, 0, 255));
}

TEST(PictureBox, TheWindowShowsItsImageInsideItsShapeAndTheFormOutside) {
    platform::Form form("PaintForm");
    form.SetBackColor(Rgb(0, 128, 0));
    form.Resize(32 * kTwips, 32 * kTwips);
    form.Cls();
    platform::PictureBox box(form);
    box.SetBackColor(Rgb(255, 0, 255));
    mod_RGN_UserFunction::MakeRGNCanvas(box, rgn::CanvasMode::PaintPieces, 32 * kTwips,
                                        32 * kTwips);
    mod_RGN_UserFunction::AddRGNPiece(3, box, 11 * kTwips, -8 * kTwips);
    mod_RGN_UserFunction::SetRGNCanvas(box);
    form.Show();
    const platform::Image shown = probe::Shown(form.hwnd());
    ASSERT_EQ(shown.width, 32);
    ASSERT_EQ(shown.height, 32);
    const platform::PictureBoxSnapshot shot = box.Snapshot();
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const platform::Color want = shot.Shows(x, y) ? shot.image.At(x, y) : Rgb(0, 128, 0);
            ASSERT_EQ(shown.At(x, y), want) << x << ", " << y;
        }
    }
    EXPECT_TRUE(shot.Shows(12, 0));
    EXPECT_FALSE(shot.Shows(12, 6));

    // With AutoRedraw off the window shows only its colour; the image stays for later.
    box.SetAutoRedraw(false);
    EXPECT_EQ(probe::Shown(form.hwnd()).At(12, 0), Rgb(255, 0, 255));
    box.SetAutoRedraw(true);
    EXPECT_EQ(probe::Shown(form.hwnd()).At(12, 0), shot.image.At(12, 0));
}

// The form's own drawing lands on the same pixels on every system: a box takes both corners'
// rows and columns, and a line both of its ends.
TEST(PictureBox, TheFormDrawsBoxesAndLinesWithBothEnds) {
    platform::Form form("LineForm");
    form.SetBackColor(Rgb(0, 0, 0));
    form.Resize(8 * kTwips, 8 * kTwips);
    form.Cls();
    const platform::Color red = Rgb(255, 0, 0);
    const platform::Color green = Rgb(0, 255, 0);
    form.Line(5 * kTwips, 4 * kTwips, 1 * kTwips, 1 * kTwips, red, true);
    form.Line(0, 7 * kTwips, 7 * kTwips, 0, green, false);  // corner to corner, at 45 degrees
    form.Show();
    const platform::Image shown = probe::Shown(form.hwnd());
    ASSERT_EQ(shown.width, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool outline = ((x == 1 || x == 5) && y >= 1 && y <= 4) ||
                                 ((y == 1 || y == 4) && x >= 1 && x <= 5);
            const platform::Color want = x + y == 7 ? green : outline ? red : Rgb(0, 0, 0);
            ASSERT_EQ(shown.At(x, y), want) << x << ", " << y;
        }
    }
}

TEST(PictureBox, TooltipShowsAlsoWhileTheWindowIsInactive) {
    platform::Form form("TipForm");
    form.Resize(32 * kTwips, 32 * kTwips);
    platform::PictureBox box(form);
    box.Move(0, 0, 32 * kTwips, 32 * kTwips);
    box.SetToolTipText("17");
    EXPECT_EQ(box.ToolTipText(), "17");
    form.Show();
    ASSERT_TRUE(probe::WaitShown(form.hwnd()));
    // Another window takes the focus, as any other program's would.
    platform::Form other("OtherForm");
    other.Resize(32 * kTwips, 32 * kTwips);
    other.Move(200 * kTwips, 200 * kTwips);
    other.Show();
    probe::Activate(other.hwnd());
    ASSERT_TRUE(probe::WaitActive(other.hwnd()));
    ASSERT_FALSE(probe::IsActive(form.hwnd()));
    probe::MoveTo(form.hwnd(), 5, 5);
    probe::MoveTo(form.hwnd(), 6, 6);
    EXPECT_TRUE(probe::WaitFor([] { return probe::ShownToolTip().has_value(); }, 3000));
    EXPECT_EQ(probe::ShownToolTip(), std::optional<std::string>("17"));
    probe::HideToolTips();
}

}  // namespace
