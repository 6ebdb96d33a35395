// The Win32 backend when its window moves to a screen of another DPI (WM_DPICHANGED, as the
// system sends it to a per-monitor aware program): the windows take the new whole scale in
// device pixels, shapes included, while everything the program sees stays in logical pixels.
// The system's message is sent by hand here: Wine shows every screen at one DPI and sends none.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/screen.h"
#include "platform/win32/native.h"
#include "rgn/rgn_user_function.h"

namespace {

using namespace mod_RGN_UserFunction;

RECT DeviceRect(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    if (HWND parent = ::GetParent(window)) {
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    }
    return r;
}

// A rectangle's size, "width x height", and with its place, "width x height at (left, top)",
// so that a failure shows the whole of it.
std::string Size(const RECT& r) {
    return std::to_string(r.right - r.left) + " x " + std::to_string(r.bottom - r.top);
}

std::string Placement(const RECT& r) {
    return Size(r) + " at (" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")";
}

std::vector<platform::Rect> DeviceShape(HWND window) {
    std::vector<platform::Rect> rects;
    HRGN copy = ::CreateRectRgn(0, 0, 0, 0);
    if (::GetWindowRgn(window, copy) != ERROR) {
        const DWORD size = ::GetRegionData(copy, 0, nullptr);
        std::vector<char> bytes(size);
        auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
        ::GetRegionData(copy, size, data);
        const auto* r = reinterpret_cast<const RECT*>(data->Buffer);
        for (DWORD i = 0; i < data->rdh.nCount; ++i) {
            rects.push_back({r[i].left, r[i].top, r[i].right, r[i].bottom});
        }
    }
    ::DeleteObject(copy);
    return rects;
}

std::vector<platform::Rect> Scaled(const std::vector<platform::Rect>& rects, int scale) {
    std::vector<platform::Rect> out;
    for (const platform::Rect& r : rects) {
        out.push_back({r.left * scale, r.top * scale, r.right * scale, r.bottom * scale});
    }
    return out;
}

bool SameRects(const std::vector<platform::Rect>& a, const std::vector<platform::Rect>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right ||
            a[i].bottom != b[i].bottom) {
            return false;
        }
    }
    return true;
}

void MoveToScreenOfDpi(HWND window, int dpi, RECT suggested) {
    ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                   reinterpret_cast<LPARAM>(&suggested));
}

TEST(ScaleChange, WindowsShapesAndMouseFollowTheScaleWhileTheProgramKeepsItsPixels) {
    ASSERT_EQ(platform::win32::Scale(), 1) << "the test expects a screen of 96 dpi to start";
    const int twips = platform::TwipsPerPixelX();
    platform::Form form("ScaleForm");
    form.SetBackColor(platform::Rgb(0, 128, 0));
    form.Resize(PixelToTwipX(32), PixelToTwipY(32));
    form.Move(PixelToTwipX(100), PixelToTwipY(50));
    form.Cls();
    platform::PictureBox hand(form);
    MakeRGNCanvas(hand, rgn::CanvasMode::PaintPieces, PixelToTwipX(32), PixelToTwipY(32));
    AddRGNPiece(25, hand, PixelToTwipX(11), PixelToTwipY(8));
    AddRGNPiece(1, hand, PixelToTwipX(11), PixelToTwipY(3));
    SetRGNCanvas(hand);
    form.Show();
    const HWND window = platform::win32::NativeWindow(form.hwnd());
    const HWND box = platform::win32::NativeWindow(hand.hwnd());
    const platform::PictureBoxSnapshot before = hand.Snapshot();
    ASSERT_TRUE(before.shaped);
    const std::vector<platform::Rect> shapeAtOne = DeviceShape(box);
    ASSERT_FALSE(shapeAtOne.empty());
    const int screenWidth = platform::GetSystemMetrics(platform::SystemMetric::ScreenWidth);

    // To a screen of 192 dpi: twice the size, at the place the system suggests.
    MoveToScreenOfDpi(window, 192, {300, 121, 348, 169});
    EXPECT_EQ(platform::win32::Scale(), 2);
    EXPECT_EQ(Placement(DeviceRect(window)), "64 x 64 at (300, 121)");
    EXPECT_EQ(Size(DeviceRect(box)), "64 x 64");
    EXPECT_TRUE(SameRects(DeviceShape(box), Scaled(shapeAtOne, 2)));
    // The program's view: logical pixels; the window's place in those of the scale the program
    // started with, which its stored places mean on the next start too.
    EXPECT_EQ(form.Left(), 300 * twips);
    EXPECT_EQ(form.Top(), 121 * twips);
    EXPECT_EQ(form.Width(), 32 * twips);
    EXPECT_EQ(hand.Width(), 32 * twips);
    const platform::PictureBoxSnapshot atTwoSnapshot = hand.Snapshot();
    EXPECT_EQ(atTwoSnapshot.image.pixels, before.image.pixels);
    EXPECT_TRUE(SameRects(atTwoSnapshot.shape, before.shape));
    EXPECT_EQ(platform::GetSystemMetrics(platform::SystemMetric::ScreenWidth),
              ::GetSystemMetrics(SM_CXSCREEN) / 2);

    // A press at device pixel (23, 17) of the box is one on its logical pixel (11, 8).
    int pressX = -1;
    int pressY = -1;
    hand.OnMouseDown = [&](int, int, int x, int y) {
        pressX = x;
        pressY = y;
    };
    ::SendMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(23, 17));
    ::SendMessageW(box, WM_LBUTTONUP, 0, MAKELPARAM(23, 17));
    EXPECT_EQ(pressX, 11 * twips);
    EXPECT_EQ(pressY, 8 * twips);

    // The size asked for ahead of a move to a screen of 288 dpi: whole squares of 3.
    SIZE size{};
    EXPECT_TRUE(::SendMessageW(window, WM_GETDPISCALEDSIZE, 288, reinterpret_cast<LPARAM>(&size)));
    EXPECT_EQ(size.cx, 96);
    EXPECT_EQ(size.cy, 96);

    // A window made now (the menu host, the About window) opens at the desktop's origin, on a
    // screen of 96 dpi: the table on the screen of 192 dpi keeps its scale all the same.
    {
        platform::Form later("LaterForm");
        EXPECT_EQ(platform::win32::Scale(), 2);
        EXPECT_EQ(DeviceRect(window).right - DeviceRect(window).left, 64);
    }

    // Back to 96 dpi: every device pixel as it was.
    MoveToScreenOfDpi(window, 96, {100, 50, 132, 82});
    EXPECT_EQ(platform::win32::Scale(), 1);
    EXPECT_EQ(Placement(DeviceRect(window)), "32 x 32 at (100, 50)");
    EXPECT_TRUE(SameRects(DeviceShape(box), shapeAtOne));
    EXPECT_EQ(hand.Snapshot().image.pixels, before.image.pixels);
    EXPECT_EQ(platform::GetSystemMetrics(platform::SystemMetric::ScreenWidth), screenWidth);
}

}  // namespace
