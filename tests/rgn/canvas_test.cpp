// The region canvas: what a view shows and which pixels take the mouse after each step.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/regions.h"
#include "platform/screen.h"
#include "rgn/canvas_tag.h"
#include "rgn/rgn_data.h"
#include "rgn/rgn_pictures.h"
#include "rgn/rgn_user_function.h"
#include "tests/support/event_probe.h"
#include "tests/support/region_inspection.h"

namespace {

using namespace mod_RGN_UserFunction;
using platform::Color;
using platform::PictureBox;
using platform::PictureBoxSnapshot;
using platform::Rgb;

constexpr int kTwips = 15;  // per pixel on the test screen
constexpr Color kBack = Rgb(255, 0, 255);
constexpr Color kMark = Rgb(0, 255, 255);

int Px(int pixels) {
    return pixels * kTwips;
}

// A piece as placed at pixel (px, py): its rectangle on the view, clipped to 32 x 32.
struct Placement {
    int piece, px, py;
    bool Covers(int x, int y) const {
        const platform::Rect& r =
            mod_RGN_Data::RGNPieceData[static_cast<std::size_t>(piece)].rdh.rcBound;
        return x >= px + r.left && x < px + r.right && y >= py + r.top && y < py + r.bottom;
    }
    Color Pixel(int x, int y) const { return frm_RGN_Picture::pPicture(piece).At(x - px, y - py); }
};

// The view must show exactly the placements: the union of their rectangles as its shape, the
// pieces' pixels (later ones over earlier ones) inside, `background` in the rest of the image.
void ExpectShows(const PictureBoxSnapshot& shot, const std::vector<Placement>& placed,
                 Color background) {
    ASSERT_EQ(shot.image.width, 32);
    ASSERT_EQ(shot.image.height, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            bool covered = false;
            Color want = background;
            for (const Placement& p : placed) {
                if (p.Covers(x, y)) {
                    covered = true;
                    want = p.Pixel(x, y);
                }
            }
            ASSERT_EQ(shot.Shows(x, y), covered) << "shape at (" << x << ", " << y << ")";
            ASSERT_EQ(shot.image.At(x, y), want) << "image at (" << x << ", " << y << ")";
        }
    }
}

class Canvas : public testing::Test {
  public:
    void SetUp() override {
        box.Move(0, 0, Px(32), Px(32));
        box.SetBackColor(kBack);
        ASSERT_EQ(platform::TwipsPerPixelX(), kTwips);
    }

    // Paints one marked pixel straight onto the image, at (0, 0).
    void Mark() { box.PaintPicture(platform::Image{1, 1, {kMark}}, 0, 0); }

    platform::Form form{"CanvasForm"};
    PictureBox box{form};
};

TEST_F(Canvas, StepsAndWhatTheViewShows) {
    struct Case {
        const char* name;
        std::function<void(Canvas&)> steps;
        std::vector<Placement> shown;
        Color background;
        bool shaped;
    };
    const std::vector<Case> cases = {
        {"a piece wholly outside leaves the view empty",
         [](Canvas& c) { AddRGNPiece(4, c.box, Px(32), 0); },
         {},
         kBack,
         true},
        {"negative positions are cut at the edge",
         [](Canvas& c) { AddRGNPiece(3, c.box, Px(11), Px(-8)); },
         {{3, 11, -8}},
         kBack,
         true},
        {"25 twips lands on pixel 1 for image and shape alike",
         [](Canvas& c) { AddRGNPiece(0, c.box, 25, 25); },
         {{0, 1, 1}},
         kBack,
         true},
        {"-7 twips lands on pixel 0",
         [](Canvas& c) { AddRGNPiece(0, c.box, -7, 29); },
         {{0, 0, 1}},
         kBack,
         true},
        {"rank and suit at one position make one card",
         [](Canvas& c) {
             AddRGNPiece(12, c.box, Px(11), Px(8));
             AddRGNPiece(4, c.box, Px(11), Px(8));
         },
         {{12, 11, 8}, {4, 11, 8}},
         kBack,
         true},
        {"three pieces after preparing all show",
         [](Canvas& c) {
             AddRGNPiece(25, c.box, 0, Px(8));
             AddRGNPiece(6, c.box, 0, Px(8));
             AddRGNPiece(2, c.box, 0, Px(5));
         },
         {{25, 0, 8}, {6, 0, 8}, {2, 0, 5}},
         kBack,
         true},
        {"only the first piece after applying clears",
         [](Canvas& c) {
             AddRGNPiece(12, c.box, 0, Px(8));
             SetRGNCanvas(c.box);
             c.Mark();
             AddRGNPiece(3, c.box, Px(11), 0);  // clears the old card and the mark
             AddRGNPiece(8, c.box, 0, Px(18));
         },
         {{3, 11, 0}, {8, 0, 18}},
         kBack,
         true},
        {"applying an empty canvas removes the shape",
         [](Canvas& c) {
             AddRGNPiece(12, c.box, 0, Px(8));
             SetRGNCanvas(c.box);
         },
         {},
         kBack,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeRGNCanvas(box, rgn::CanvasMode::PaintPieces, Px(32), Px(32));
        c.steps(*this);
        SetRGNCanvas(box);
        const PictureBoxSnapshot shot = box.Snapshot();
        EXPECT_EQ(shot.shaped, c.shaped);
        if (!c.shaped) {
            EXPECT_TRUE(shot.Shows(0, 0) && shot.Shows(31, 31));
            continue;
        }
        ExpectShows(shot, c.shown, c.background);
    }
}

TEST_F(Canvas, MarkOutsideTheShapeStaysInTheImage) {
    MakeRGNCanvas(box, rgn::CanvasMode::PaintPieces, Px(32), Px(32));
    AddRGNPiece(3, box, Px(11), 0);
    Mark();
    AddRGNPiece(8, box, 0, Px(18));
    SetRGNCanvas(box);
    const PictureBoxSnapshot shot = box.Snapshot();
    EXPECT_EQ(shot.image.At(0, 0), kMark);
    EXPECT_FALSE(shot.Shows(0, 0));
}

TEST_F(Canvas, ModeZeroShapesWithoutDrawing) {
    for (int mode : {0, 3, -1, 1000}) {  // any other value acts as 0
        SCOPED_TRACE(mode);
        MakeRGNCanvas(box, rgn::CanvasModeFromNumber(mode), Px(32), Px(32));
        Mark();
        AddRGNPiece(3, box, 0, 0);
        AddRGNPiece(0, box, Px(20), 0);
        SetRGNCanvas(box);
        const PictureBoxSnapshot shot = box.Snapshot();
        EXPECT_EQ(shot.image.At(0, 0), kMark);
        EXPECT_EQ(shot.image.At(5, 5), kBack);  // inside the back's shape: nothing painted
        EXPECT_TRUE(shot.Shows(5, 5));
        EXPECT_TRUE(shot.Shows(21, 1));
        EXPECT_FALSE(shot.Shows(0, 0));
        EXPECT_EQ(box.Tag(), "0," + std::to_string(mode));
    }
}

TEST_F(Canvas, ModeTwoFillsEachPieceWithItsColour) {
    MakeRGNCanvas(box, rgn::CanvasMode::FillPieces, Px(32), Px(32));
    AddRGNPiece(3, box, 0, 0, Rgb(1, 2, 3));
    AddRGNPiece(0, box, Px(20), Px(20));  // no colour: the BackColor
    AddRGNPiece(0, box, Px(20), Px(24), Rgb(9, 9, 9));
    SetRGNCanvas(box);
    const PictureBoxSnapshot shot = box.Snapshot();
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            Color want = kBack;
            if (x >= 1 && x < 10 && y >= 1 && y < 14) {
                want = Rgb(1, 2, 3);
            }
            if (x >= 21 && x < 24 && y >= 25 && y < 28) {
                want = Rgb(9, 9, 9);
            }
            ASSERT_EQ(shot.image.At(x, y), want) << x << ", " << y;
        }
    }
    EXPECT_TRUE(shot.Shows(22, 22));
    EXPECT_EQ(platform::LiveBrushCount(), 0);
}

TEST_F(Canvas, TagTextAfterEachStep) {
    MakeRGNCanvas(box, rgn::CanvasMode::PaintPieces, Px(32), Px(32));
    EXPECT_EQ(box.Tag(), "0,1");
    AddRGNPiece(0, box, 0, 0);
    const rgn::CanvasTag first = rgn::ReadCanvasTag(box.Tag());
    EXPECT_NE(first.region, platform::RegionHandle{});
    EXPECT_EQ(box.Tag(), std::to_string(platform::HandleValue(first.region)) + ",1");
    AddRGNPiece(3, box, Px(11), 0);
    const rgn::CanvasTag second = rgn::ReadCanvasTag(box.Tag());
    EXPECT_NE(second.region, first.region);
    EXPECT_TRUE(platform::RegionRects(first.region).empty());  // consumed by the union
    EXPECT_TRUE(platform::PtInRegion(second.region, 1, 1));
    EXPECT_TRUE(platform::PtInRegion(second.region, 12, 13));
    SetRGNCanvas(box);
    EXPECT_EQ(box.Tag(), "0,1");
    EXPECT_FALSE(platform::RegionRects(second.region).empty());  // the window's now, alive

    // The mode text: copied as it stands when applying, written anew from its value when adding.
    box.SetTag("0, 01");
    SetRGNCanvas(box);  // nothing accumulated: the shape goes, released by the window
    EXPECT_EQ(box.Tag(), "0, 01");
    EXPECT_TRUE(platform::RegionRects(second.region).empty());
    AddRGNPiece(0, box, 0, 0);
    EXPECT_EQ(rgn::ReadCanvasTag(box.Tag()).modeText, "1");
    SetRGNCanvas(box);
    EXPECT_EQ(box.Tag(), "0,1");
}

TEST_F(Canvas, PreparingPlacesAndSizesTheView) {
    box.Move(Px(3), Px(4), Px(5), Px(6));
    MakeRGNCanvas(box, rgn::CanvasMode::PaintPieces, Px(32), Px(20));
    EXPECT_EQ(box.Left(), 0);
    EXPECT_EQ(box.Top(), 0);
    EXPECT_EQ(box.Width(), Px(32));
    EXPECT_EQ(box.Height(), Px(20));
    EXPECT_TRUE(box.AutoRedraw());
    EXPECT_TRUE(mod_RGN_Data::RGNLoaded);
    MakeRGNCanvas(box, rgn::CanvasMode::PaintPieces, -1, -1);
    EXPECT_EQ(box.Width(), platform::ScreenWidthTwips());
    EXPECT_EQ(box.Height(), FullScreenHeight());
}

TEST_F(Canvas, AViewNeverPreparedActsAsModeZero) {
    MakeRGNCanvas(box, rgn::CanvasMode::PaintPieces, Px(32), Px(32));  // loads the table
    for (const char* tag : {"", "garbage", "12345"}) {
        SCOPED_TRACE(tag);
        box.SetTag(tag);
        box.Cls();
        AddRGNPiece(3, box, 0, 0);
        EXPECT_EQ(rgn::ReadCanvasTag(box.Tag()).mode, rgn::CanvasMode::ShapeOnly);
        SetRGNCanvas(box);
        const PictureBoxSnapshot shot = box.Snapshot();
        EXPECT_TRUE(shot.Shows(5, 5));
        EXPECT_FALSE(shot.Shows(20, 20));
        EXPECT_EQ(shot.image.At(5, 5), kBack);
        box.SetTag("nothing");
        SetRGNCanvas(box);  // no comma, no region: the shape goes
        EXPECT_FALSE(box.Snapshot().shaped);
    }
}

TEST_F(Canvas, ApplyingHandlesPendingEventsBeforeReturning) {
    MakeRGNCanvas(box, rgn::CanvasMode::PaintPieces, Px(32), Px(32));
    AddRGNPiece(0, box, 0, 0);
    bool ran = false;
    probe::PostToEventLoop([&ran] { ran = true; });
    SetRGNCanvas(box);
    EXPECT_TRUE(ran);
}

TEST_F(Canvas, ExtremePositionsNeitherOverflowNorShow) {
    MakeRGNCanvas(box, rgn::CanvasMode::PaintPieces, Px(32), Px(32));
    for (int v : {INT_MAX, INT_MIN, INT_MAX - 7, INT_MIN + 1}) {
        AddRGNPiece(3, box, v, v);
        AddRGNPiece(12, box, v, 0);
        AddRGNPiece(4, box, 0, v);
    }
    SetRGNCanvas(box);
    const PictureBoxSnapshot shot = box.Snapshot();
    EXPECT_TRUE(shot.shaped);
    ExpectShows(shot, {}, kBack);
}

TEST_F(Canvas, AViewWhoseWindowWentIsIgnored) {
    MakeRGNCanvas(box, rgn::CanvasMode::PaintPieces, Px(32), Px(32));
    auto other = std::make_unique<platform::Form>("GoneForm");
    PictureBox orphan(*other);
    MakeRGNCanvas(orphan, rgn::CanvasMode::PaintPieces, Px(32), Px(32));
    other.reset();
    const int regions = platform::LiveRegionCount();
    AddRGNPiece(3, orphan, 0, 0);
    SetRGNCanvas(orphan);  // the window cannot take the region, so it is released
    EXPECT_EQ(platform::LiveRegionCount(), regions);
    EXPECT_EQ(orphan.Tag(), "0,1");
}

}  // namespace
