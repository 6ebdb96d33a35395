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

PixelSurface::Line Across(int x1, int y1, int x2, int y2, Color colour, int width = 1) {
    return {x1, y1, x2, y2, width, colour};
}

struct Case {
    const char* name;
    std::function<void(PixelSurface&, const void* first, const void* second)> steps;
    std::vector<std::string> shown;
};

TEST(SurfaceLinesTest, CoverTheirPixelsAboveTheDrawing) {
    const Case cases[] = {
        {"across, both ends included",
         [](PixelSurface& s, const void* a, const void*) {
             s.SetLine(a, Across(1, 2, 5, 2, kFirst));
         },
         {"........", "........", ".aaaaa..", "........", "........"}},
        {"ends given right to left",
         [](PixelSurface& s, const void* a, const void*) {
             s.SetLine(a, Across(5, 1, 2, 1, kFirst));
         },
         {"........", "..aaaa..", "........", "........", "........"}},
        {"two pixels wide: the row of the ends and the one below",
         [](PixelSurface& s, const void* a, const void*) {
             s.SetLine(a, Across(0, 1, 3, 1, kFirst, 2));
         },
         {"........", "aaaa....", "aaaa....", "........", "........"}},
        {"down, two wide: the column of the ends and the one to the right",
         [](PixelSurface& s, const void* a, const void*) {
             s.SetLine(a, Across(6, 4, 6, 1, kFirst, 2));
         },
         {"........", "......aa", "......aa", "......aa", "......aa"}},
        {"from left of the window to far past its right edge: cut by the window",
         [](PixelSurface& s, const void* a, const void*) {
             s.SetLine(a, Across(-9, 3, 688, 3, kFirst));
         },
         {"........", "........", "........", "aaaaaaaa", "........"}},
        {"slanted",
         [](PixelSurface& s, const void* a, const void*) {
             s.SetLine(a, Across(0, 0, 4, 4, kFirst));
         },
         {"a.......", ".a......", "..a.....", "...a....", "....a..."}},
        {"the later line above the earlier where they cross",
         [](PixelSurface& s, const void* a, const void* b) {
             s.SetLine(a, Across(0, 2, 7, 2, kFirst));
             s.SetLine(b, Across(3, 0, 3, 4, kSecond));
             s.SetLine(a, Across(0, 2, 7, 2, kFirst));  // changed: keeps its place below
         },
         {"...b....", "...b....", "aaabaaaa", "...b....", "...b...."}},
        {"above what is drawn after it",
         [](PixelSurface& s, const void* a, const void*) {
             s.SetLine(a, Across(0, 1, 7, 1, kFirst));
             s.FillRects({Rect{2, 0, 4, 3}}, kDrawn);
             s.DrawLine(0, 4, 7, 4, kDrawn);
         },
         {"..dd....", "aaaaaaaa", "..dd....", "........", "dddddddd"}},
        {"kept when the drawing is cleared",
         [](PixelSurface& s, const void* a, const void*) {
             s.FillRects({Rect{0, 0, 8, 5}}, kDrawn);
             s.SetLine(a, Across(0, 0, 7, 0, kFirst));
             s.Fill(kBack);
         },
         {"aaaaaaaa", "........", "........", "........", "........"}},
        {"not cut by the drawing's clip",
         [](PixelSurface& s, const void* a, const void*) {
             s.SetClip({Rect{0, 0, 1, 1}});
             s.SetLine(a, Across(0, 3, 7, 3, kFirst));
             s.FillRects({Rect{0, 0, 8, 5}}, kDrawn);
         },
         {"d.......", "........", "........", "aaaaaaaa", "........"}},
        {"gone when removed, the drawing under it shown again",
         [](PixelSurface& s, const void* a, const void* b) {
             s.FillRects({Rect{0, 2, 8, 3}}, kDrawn);
             s.SetLine(a, Across(0, 2, 7, 2, kFirst));
             s.SetLine(b, Across(0, 0, 7, 0, kSecond));
             s.RemoveLine(a);
         },
         {"bbbbbbbb", "........", "dddddddd", "........", "........"}},
        {"shown on a window that grows",
         [](PixelSurface& s, const void* a, const void*) {
             s.Fit(4, 5, kBack);
             s.SetLine(a, Across(0, 4, 9, 4, kFirst));
             s.Fit(8, 5, kBack);
         },
         {"........", "........", "........", "........", "aaaaaaaa"}},
    };
    for (const Case& c : cases) {
        PixelSurface surface;
        surface.Fit(8, 5, kBack);
        int first = 0;
        int second = 0;
        c.steps(surface, &first, &second);
        EXPECT_EQ(Rows(surface), c.shown) << c.name;
    }
}

}  // namespace
