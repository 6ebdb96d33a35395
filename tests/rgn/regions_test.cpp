// Regions and brushes by handle.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/regions.h"
#include "tests/support/region_inspection.h"

namespace {

using namespace platform;

RegionData OneRectangle(Rect r) {
    RegionData data{};
    data.rdh = {sizeof(RegionDataHeader), kRegionDataRectangles, 1, sizeof(Rect), r};
    std::memcpy(data.Buffer, &r, sizeof r);
    return data;
}

constexpr WorldTransform kIdentity{1, 0, 0, 1, 0, 0};
constexpr std::uint32_t kOneRect = sizeof(RegionDataHeader) + sizeof(Rect);

bool SameRects(const std::vector<Rect>& a, const std::vector<Rect>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Rect)) == 0;
}

// Makes `box` a black canvas of side x side pixels at the form's corner that keeps what is drawn.
void MakeBlackCanvas(PictureBox& box, int side) {
    box.Move(0, 0, side * 15, side * 15);
    box.SetBackColor(Rgb(0, 0, 0));
    box.SetAutoRedraw(true);
    box.Cls();
}

TEST(Regions, MadeFromAOneRectangleRecordOrRefused) {
    const int before = LiveRegionCount();
    const RegionData good = OneRectangle({1, 1, 4, 4});
    const RegionHandle region = ExtCreateRegion(&kIdentity, kOneRect, &good);
    ASSERT_NE(region, RegionHandle{});
    EXPECT_TRUE(SameRects(RegionRects(region), {{1, 1, 4, 4}}));
    EXPECT_EQ(LiveRegionCount(), before + 1);
    EXPECT_NE(ExtCreateRegion(nullptr, kOneRect, &good),
              RegionHandle{});  // no transform: as the identity

    struct Bad {
        const char* why;
        RegionData data;
        std::uint32_t count;
        WorldTransform transform;
    };
    RegionData zero{};
    RegionData wrongSize = good;
    wrongSize.rdh.dwSize = 31;
    RegionData wrongType = good;
    wrongType.rdh.iType = 2;
    RegionData tooMany = good;
    tooMany.rdh.nCount = 2;  // the count given holds one
    RegionData tooBig = good;
    tooBig.rdh.nRgnSize = 8;
    RegionData inverted = OneRectangle({4, 1, 1, 4});
    RegionData far = OneRectangle({0, 0, (1 << 29) + 1, 1});
    const Bad bad[] = {
        {"still zero", zero, kOneRect, kIdentity},
        {"header size", wrongSize, kOneRect, kIdentity},
        {"type", wrongType, kOneRect, kIdentity},
        {"count beyond bytes", tooMany, kOneRect, kIdentity},
        {"count beyond data size", tooBig, kOneRect, kIdentity},
        {"right before left", inverted, kOneRect, kIdentity},
        {"beyond the coordinate range", far, kOneRect, kIdentity},
        {"bytes short of the header", good, 31, kIdentity},
        {"bytes beyond the record", good, sizeof(RegionData) + 1, kIdentity},
        {"a real transform", good, kOneRect, {2, 0, 0, 2, 0, 0}},
    };
    for (const Bad& b : bad) {
        EXPECT_EQ(ExtCreateRegion(&b.transform, b.count, &b.data), RegionHandle{}) << b.why;
    }
    EXPECT_EQ(ExtCreateRegion(&kIdentity, kOneRect, nullptr), RegionHandle{});
    EXPECT_EQ(LiveRegionCount(), before + 2);
}

TEST(Regions, OffsetCombineAndDelete) {
    const int before = LiveRegionCount();
    const RegionHandle a = CreateRectRgn(1, 1, 4, 4);
    const RegionHandle b = CreateRectRgn(1, 8, 10, 14);
    EXPECT_EQ(OffsetRgn(a, -3, 10), RegionKind::Simple);
    EXPECT_TRUE(SameRects(RegionRects(a), {{-2, 11, 1, 14}}));
    EXPECT_EQ(OffsetRgn(a, 1 << 29, 0), RegionKind::Error);  // would leave the coordinate range
    EXPECT_TRUE(SameRects(RegionRects(a), {{-2, 11, 1, 14}}));

    // The destination may be one of the sources.
    EXPECT_EQ(CombineRgn(b, a, b, CombineMode::Or), RegionKind::Complex);
    EXPECT_TRUE(PtInRegion(b, -2, 11));
    EXPECT_TRUE(PtInRegion(b, 9, 13));
    EXPECT_FALSE(PtInRegion(b, 10, 13));
    const RegionHandle top = CreateRectRgn(1, 1, 10, 8);
    const RegionHandle card = CreateRectRgn(1, 8, 10, 14);
    EXPECT_EQ(CombineRgn(card, top, card, CombineMode::Or), RegionKind::Simple);
    EXPECT_TRUE(SameRects(RegionRects(card), {{1, 1, 10, 14}}));

    EXPECT_TRUE(DeleteObject(a));
    EXPECT_FALSE(DeleteObject(a));  // stale: ignored
    EXPECT_EQ(OffsetRgn(a, 1, 1), RegionKind::Error);
    EXPECT_EQ(CombineRgn(b, a, b, CombineMode::Or), RegionKind::Error);
    EXPECT_EQ(CombineRgn(a, b, b, CombineMode::Or), RegionKind::Error);
    EXPECT_TRUE(RegionRects(a).empty());
    EXPECT_FALSE(DeleteObject(RegionHandle{}));
    EXPECT_FALSE(DeleteObject(RegionHandle{12345}));
    EXPECT_FALSE(DeleteObject(BrushHandle{HandleValue(b)}));  // a region's number is no brush
    for (RegionHandle r : {b, top, card}) {
        EXPECT_TRUE(DeleteObject(r));
    }
    EXPECT_EQ(LiveRegionCount(), before);
}

TEST(Brushes, MadeSelectedAndReleased) {
    const int before = LiveBrushCount();
    const BrushHandle red = CreateBrushIndirect({BrushStyle::Solid, Rgb(255, 0, 0), 0});
    ASSERT_NE(red, BrushHandle{});
    EXPECT_EQ(CreateBrushIndirect({static_cast<BrushStyle>(7), 0, 0}),
              BrushHandle{});  // a hatched or patterned brush
    EXPECT_EQ(LiveBrushCount(), before + 1);
    EXPECT_EQ(SelectObject(DeviceContext{}, red), BrushHandle{});  // no device context

    Form form("BrushForm");
    PictureBox box(form);
    MakeBlackCanvas(box, 4);
    const BrushHandle stock = SelectObject(box.hdc(), red);
    EXPECT_NE(stock, BrushHandle{});
    EXPECT_FALSE(DeleteObject(stock));  // stock objects stay
    EXPECT_EQ(SelectObject(box.hdc(), stock), red);
    EXPECT_EQ(SelectObject(box.hdc(), BrushHandle{999}),
              BrushHandle{});  // unknown: nothing changes
    EXPECT_EQ(SelectObject(box.hdc(), red), stock);

    const RegionHandle corner = CreateRectRgn(2, 2, 10, 10);
    EXPECT_TRUE(FillRgn(box.hdc(), corner, red));
    const PictureBoxSnapshot shot = box.Snapshot();
    EXPECT_EQ(shot.image.At(1, 1), Rgb(0, 0, 0));
    EXPECT_EQ(shot.image.At(2, 2), Rgb(255, 0, 0));
    EXPECT_EQ(shot.image.At(3, 3), Rgb(255, 0, 0));

    EXPECT_TRUE(DeleteObject(red));
    EXPECT_FALSE(FillRgn(box.hdc(), corner, red));  // stale brush
    EXPECT_FALSE(DeleteObject(red));
    EXPECT_TRUE(DeleteObject(corner));
    EXPECT_EQ(LiveBrushCount(), before);
}

TEST(WindowRegions, TheWindowOwnsItsRegionUntilReplacedOrDestroyed) {
    const int before = LiveRegionCount();
    auto form = std::make_unique<Form>("OwnerForm");
    auto box = std::make_unique<PictureBox>(*form);
    box->Move(0, 0, 32 * 15, 32 * 15);

    const RegionHandle first = CreateRectRgn(0, 0, 4, 4);
    ASSERT_NE(SetWindowRgn(box->hwnd(), first, true), 0);
    EXPECT_FALSE(DeleteObject(first));  // the window's now
    EXPECT_EQ(LiveRegionCount(), before + 1);
    EXPECT_TRUE(box->Snapshot().shaped);

    const RegionHandle second = CreateRectRgn(10, 10, 12, 12);
    ASSERT_NE(SetWindowRgn(box->hwnd(), second, true), 0);
    EXPECT_EQ(LiveRegionCount(), before + 1);  // the first one went with the replacement
    EXPECT_TRUE(RegionRects(first).empty());
    EXPECT_TRUE(box->Snapshot().Shows(10, 11));
    EXPECT_FALSE(box->Snapshot().Shows(1, 1));

    EXPECT_EQ(SetWindowRgn(WindowHandle{}, CreateRectRgn(0, 0, 1, 1), true), 0);  // unknown window
    EXPECT_EQ(LiveRegionCount(), before + 2);                          // caller still owns it
    EXPECT_EQ(SetWindowRgn(box->hwnd(), RegionHandle{777}, true), 0);  // unknown region

    ASSERT_NE(SetWindowRgn(box->hwnd(), RegionHandle{}, true), 0);  // no shape: the whole rectangle
    EXPECT_FALSE(box->Snapshot().shaped);
    EXPECT_TRUE(box->Snapshot().Shows(1, 1));
    EXPECT_EQ(LiveRegionCount(), before + 1);

    ASSERT_NE(SetWindowRgn(box->hwnd(), CreateRectRgn(0, 0, 2, 2), true), 0);
    EXPECT_EQ(LiveRegionCount(), before + 2);
    const WindowHandle gone = box->hwnd();
    form.reset();  // the window goes with its form and releases its region
    EXPECT_EQ(LiveRegionCount(), before + 1);
    EXPECT_EQ(SetWindowRgn(gone, CreateRectRgn(0, 0, 1, 1), true), 0);
    // The box outlives its window: every call is ignored.
    box->Cls();
    box->PaintPicture(Image{1, 1, {0}}, 0, 0);
    box->SetToolTipText("x");
    EXPECT_EQ(box->hdc(), DeviceContext{});
    EXPECT_EQ(box->Width(), 0);
    EXPECT_EQ(box->Snapshot().image.width, 0);
}

// However a box's window goes, with the box alone (the form stays and keeps handling events) or
// with its form, its handle stops naming a window at once, before any event is handled, and its
// region goes with it. A window made afterwards never gets the handle of one that went.
TEST(WindowRegions, AGoneWindowsHandleStopsResolvingAtOnce) {
    struct Case {
        const char* name;
        bool formGoes;
    };
    for (const Case c : {Case{"the box destroyed", false}, Case{"its form destroyed", true}}) {
        const int before = LiveRegionCount();
        auto form = std::make_unique<Form>("KeptForm");
        auto box = std::make_unique<PictureBox>(*form);
        box->Move(0, 0, 8 * 15, 8 * 15);
        ASSERT_NE(SetWindowRgn(box->hwnd(), CreateRectRgn(0, 0, 2, 2), true), 0) << c.name;
        const WindowHandle gone = box->hwnd();
        if (c.formGoes) {
            form.reset();
        } else {
            box.reset();
        }
        EXPECT_EQ(LiveRegionCount(), before) << c.name;
        const RegionHandle refused = CreateRectRgn(0, 0, 1, 1);
        EXPECT_EQ(SetWindowRgn(gone, refused, true), 0) << c.name;
        EXPECT_TRUE(DeleteObject(refused)) << c.name << ": still the caller's";

        Form next("NextForm");
        const PictureBox nextBox(next);
        EXPECT_NE(next.hwnd(), gone) << c.name;
        EXPECT_NE(nextBox.hwnd(), gone) << c.name;
    }
}

// Once a window has its region, the handle is the window's: every other use is refused as if the
// handle were unknown, and neither the region nor what the window shows changes.
TEST(WindowRegions, ARegionAWindowOwnsIsRefusedByEveryOtherCall) {
    Form form("OwnedRegionForm");
    PictureBox box(form);
    PictureBox other(form);
    MakeBlackCanvas(box, 8);
    MakeBlackCanvas(other, 8);
    const RegionHandle owned = CreateRectRgn(1, 1, 3, 3);
    ASSERT_NE(SetWindowRgn(box.hwnd(), owned, true), 0);
    const RegionHandle mine = CreateRectRgn(0, 0, 2, 2);
    const BrushHandle red = CreateBrushIndirect({BrushStyle::Solid, Rgb(255, 0, 0), 0});

    struct Use {
        const char* call;
        std::function<bool()> refused;
    };
    const Use uses[] = {
        {"OffsetRgn", [&] { return OffsetRgn(owned, 1, 1) == RegionKind::Error; }},
        {"CombineRgn into it",
         [&] { return CombineRgn(owned, mine, mine, CombineMode::Or) == RegionKind::Error; }},
        {"CombineRgn from it, first source",
         [&] { return CombineRgn(mine, owned, mine, CombineMode::Or) == RegionKind::Error; }},
        {"CombineRgn from it, second source",
         [&] { return CombineRgn(mine, mine, owned, CombineMode::Or) == RegionKind::Error; }},
        {"SelectClipRgn", [&] { return SelectClipRgn(box.hdc(), owned) == RegionKind::Error; }},
        {"FillRgn", [&] { return !FillRgn(box.hdc(), owned, red); }},
        {"DeleteObject", [&] { return !DeleteObject(owned); }},
        {"SetWindowRgn of another window",
         [&] { return SetWindowRgn(other.hwnd(), owned, true) == 0; }},
    };
    for (const Use& use : uses) {
        EXPECT_TRUE(use.refused()) << use.call;
    }

    EXPECT_TRUE(SameRects(RegionRects(owned), {{1, 1, 3, 3}}));
    EXPECT_TRUE(SameRects(RegionRects(mine), {{0, 0, 2, 2}}));
    const PictureBoxSnapshot shot = box.Snapshot();
    EXPECT_TRUE(shot.Shows(1, 1));
    EXPECT_FALSE(shot.Shows(3, 3));
    EXPECT_EQ(shot.image.At(1, 1), Rgb(0, 0, 0));  // nothing filled
    EXPECT_FALSE(other.Snapshot().shaped);
    EXPECT_NE(SetWindowRgn(box.hwnd(), owned, true), 0);  // its own window: nothing changes
    EXPECT_TRUE(box.Snapshot().Shows(1, 1));
    EXPECT_TRUE(DeleteObject(mine));
    EXPECT_TRUE(DeleteObject(red));
}

TEST(WindowRegions, AnEmptyRegionShowsNothing) {
    Form form("EmptyShapeForm");
    PictureBox box(form);
    box.Move(0, 0, 32 * 15, 32 * 15);
    const RegionHandle empty = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(SetWindowRgn(box.hwnd(), empty, true), 0);
    const PictureBoxSnapshot shot = box.Snapshot();
    EXPECT_TRUE(shot.shaped);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            ASSERT_FALSE(shot.Shows(x, y)) << x << ", " << y;
        }
    }
}

TEST(DeviceContexts, ClipRegionLimitsPaintingAndUnknownContextsAreIgnored) {
    Form form("ClipForm");
    PictureBox box(form);
    MakeBlackCanvas(box, 8);
    const RegionHandle clip = CreateRectRgn(1, 1, 3, 2);
    EXPECT_EQ(SelectClipRgn(box.hdc(), clip), RegionKind::Simple);
    EXPECT_TRUE(DeleteObject(clip));  // the context keeps its own copy
    const Image white{4, 4, std::vector<Color>(16, Rgb(255, 255, 255))};
    box.PaintPicture(white, 0, 0);
    EXPECT_NE(SelectClipRgn(box.hdc(), RegionHandle{}), RegionKind::Error);
    box.PaintPicture(Image{1, 1, {Rgb(255, 0, 0)}}, 5 * 15, 5 * 15);
    const PictureBoxSnapshot shot = box.Snapshot();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            Color want = Rgb(0, 0, 0);
            if (y == 1 && (x == 1 || x == 2)) {
                want = Rgb(255, 255, 255);
            }
            if (x == 5 && y == 5) {
                want = Rgb(255, 0, 0);
            }
            EXPECT_EQ(shot.image.At(x, y), want) << x << ", " << y;
        }
    }
    EXPECT_EQ(SelectClipRgn(DeviceContext{}, RegionHandle{}), RegionKind::Error);
    EXPECT_EQ(SelectClipRgn(box.hdc(), RegionHandle{4242}), RegionKind::Error);
    EXPECT_FALSE(FillRgn(DeviceContext{4242}, RegionHandle{4242}, BrushHandle{4242}));
}

}  // namespace
