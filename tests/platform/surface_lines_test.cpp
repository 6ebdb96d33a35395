// A form's line controls over its persistent image: which pixels each line covers, and that the
// lines stay above what the program draws, whatever it draws or clears.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/surface_present.h"

namespace {

using platform::Color;
using platform::Rect;
using platform::Rgb;
using platform::backend::PixelSurface;

constexpr Color kBack = Rgb(0, 0, 0);
constexpr Color kDrawn = Rgb(0, 0, 255);
constexpr Color kFirst = Rgb(255, 255, 255);
constexpr Color kSecond = Rgb(255, 0, 0);

// The shown image as one text row per pixel row: '.' the back colour, 'd' the drawing, 'a' the
// first line's colour, 'b' the second's.
std::vector<std::string> Rows(const PixelSurface& surface) {
    const platform::Image& image = surface.image();
    std::vector<std::string> rows;
    for (int y = 0; y < image.height; ++y) {
        std::string row;
        for (int x = 0; x < image.width; ++x) {
            const Color c = image.At(x, y);
            row += c == kBack     ? '.'
                   : c == kDrawn  ? 'd'
                   : c == kFirst  ? 'a'
                   : c == kSecond ? 'b'
                                  : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

PixelSurface::Line LineOf(int x1, int y1, int x2, int y2, Color colour, int width = 1) {
    return {x1, y1, x2, y2, width, colour};
}

// An 8 x 5 image with the steps' drawing and lines.
std::vector<std::string> Shown(const std::function<void(PixelSurface&)>& steps) {
    PixelSurface surface;
    surface.Fit(8, 5, kBack);
    steps(surface);
    return Rows(surface);
}

TEST(SurfaceLinesTest, CoverBothEndsAndTheirWidth) {
    const struct {
        const char* name;
        PixelSurface::Line line;
        std::vector<std::string> shown;
    } cases[] = {
        {"across",
         LineOf(1, 2, 5, 2, kFirst),
         {"........", "........", ".aaaaa..", "........", "........"}},
        {"ends given right to left",
         LineOf(5, 1, 2, 1, kFirst),
         {"........", "..aaaa..", "........", "........", "........"}},
        {"two wide: the row of the ends and the one below",
         LineOf(0, 1, 3, 1, kFirst, 2),
         {"........", "aaaa....", "aaaa....", "........", "........"}},
        {"down, two wide: the column of the ends and the one to the right",
         LineOf(6, 4, 6, 1, kFirst, 2),
         {"........", "......aa", "......aa", "......aa", "......aa"}},
        {"from left of the window to far past its right edge: cut by the window",
         LineOf(-9, 3, 688, 3, kFirst),
         {"........", "........", "........", "aaaaaaaa", "........"}},
        {"slanted",
         LineOf(0, 0, 4, 4, kFirst),
         {"a.......", ".a......", "..a.....", "...a....", "....a..."}},
    };
    for (const auto& c : cases) {
        int owner = 0;
        EXPECT_EQ(Shown([&](PixelSurface& s) { s.SetLine(&owner, c.line); }), c.shown) << c.name;
    }
}

TEST(SurfaceLinesTest, StayAboveTheDrawing) {
    struct Case {
        const char* name;
        std::function<void(PixelSurface&, const void* first, const void* second)> steps;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"the later line above the earlier where they cross",
         [](PixelSurface& s, const void* a, const void* b) {
             s.SetLine(a, LineOf(0, 2, 7, 2, kFirst));
             s.SetLine(b, LineOf(3, 0, 3, 4, kSecond));
             s.SetLine(a, LineOf(0, 2, 7, 2, kFirst));  // changed: keeps its place below
         },
         {"...b....", "...b....", "aaabaaaa", "...b....", "...b...."}},
        // Each step that draws comes after the window has shown the lines (image()).
        {"above a fill drawn after it",
         [](PixelSurface& s, const void* a, const void*) {
             s.SetLine(a, LineOf(0, 1, 7, 1, kFirst));
             s.image();
             s.FillRects({Rect{2, 0, 4, 3}}, kDrawn);
         },
         {"..dd....", "aaaaaaaa", "..dd....", "........", "........"}},
        {"above a line drawn after it",
         [](PixelSurface& s, const void* a, const void*) {
             s.SetLine(a, LineOf(0, 1, 7, 1, kFirst));
             s.image();
             s.DrawLine(1, 0, 1, 4, kDrawn);
         },
         {".d......", "aaaaaaaa", ".d......", ".d......", ".d......"}},
        {"above a picture painted after it",
         [](PixelSurface& s, const void* a, const void*) {
             s.SetLine(a, LineOf(0, 1, 7, 1, kFirst));
             s.image();
             s.Paint(platform::Image{2, 2, {kDrawn, kDrawn, kDrawn, kDrawn}}, 6, 0);
         },
         {"......dd", "aaaaaaaa", "........", "........", "........"}},
        {"kept when the drawing is cleared",
         [](PixelSurface& s, const void* a, const void*) {
             s.FillRects({Rect{0, 0, 8, 5}}, kDrawn);
             s.SetLine(a, LineOf(0, 0, 7, 0, kFirst));
             s.image();
             s.Fill(kBack);
         },
         {"aaaaaaaa", "........", "........", "........", "........"}},
        {"not cut by the drawing's clip",
         [](PixelSurface& s, const void* a, const void*) {
             s.SetClip({Rect{0, 0, 1, 1}});
             s.SetLine(a, LineOf(0, 3, 7, 3, kFirst));
             s.FillRects({Rect{0, 0, 8, 5}}, kDrawn);
         },
         {"d.......", "........", "........", "aaaaaaaa", "........"}},
        {"gone when removed, the drawing under it shown again",
         [](PixelSurface& s, const void* a, const void* b) {
             s.FillRects({Rect{0, 2, 8, 3}}, kDrawn);
             s.SetLine(a, LineOf(0, 2, 7, 2, kFirst));
             s.SetLine(b, LineOf(0, 0, 7, 0, kSecond));
             s.RemoveLine(a);
         },
         {"bbbbbbbb", "........", "dddddddd", "........", "........"}},
        {"shown on a window that grows",
         [](PixelSurface& s, const void* a, const void*) {
             s.Fit(4, 5, kBack);
             s.SetLine(a, LineOf(0, 4, 9, 4, kFirst));
             s.image();
             s.Fit(8, 5, kBack);
         },
         {"........", "........", "........", "........", "aaaaaaaa"}},
    };
    for (const Case& c : cases) {
        int first = 0;
        int second = 0;
        EXPECT_EQ(Shown([&](PixelSurface& s) { c.steps(s, &first, &second); }), c.shown) << c.name;
    }
}

}  // namespace
