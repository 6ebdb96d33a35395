// Shaped windows on a real X server, for any caller: after every change of a window's shape the
// screen shows, pixel for pixel, the window inside its shape and what lies beneath everywhere
// else, the form's own surface and the lower windows. Read from the X server, never from the
// toolkit's idea of the windows.
//
//   shape_truth        (exit status 0: every frame right)

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/qt/surface_window.h"
#include "platform/regions.h"
#include "platform/screen.h"
#include "tests/e2e/x_screen.h"
#include "tests/support/region_inspection.h"

namespace {

// Stacks three equally large views of different colours on one borderless form and reshapes them
// one at a time. The table of changes drives both sides: Apply hands a shape to the platform
// layer, and the same shape goes into an array from which Expected paints the picture by plain
// geometry. Mismatches then polls the screen until the two agree or time runs out. Shapes
// accumulate, so a frame depends on the changes before it.
constexpr int kSide = 32;
constexpr platform::Color kFormColour = platform::Rgb(0, 128, 0);
constexpr std::array<platform::Color, 3> kViewColours = {
    platform::Rgb(255, 0, 0), platform::Rgb(0, 0, 255), platform::Rgb(255, 255, 0)};

// A window's shape: none (its whole rectangle shows) or the union of rectangles.
struct Shape {
    bool shaped = false;
    std::vector<platform::Rect> rects;

    // Right and bottom edges are exclusive: {0, 0, 8, 8} covers x and y from 0 to 7, 64 pixels. A
    // shaped window with no rectangles covers nothing, the opposite of an unshaped one.
    bool Covers(int x, int y) const {
        if (!shaped) {
            return true;
        }
        for (const platform::Rect& r : rects) {
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
                return true;
            }
        }
        return false;
    }
};

Shape Whole() {
    return {};
}
Shape Rects(std::vector<platform::Rect> rects) {
    return {true, std::move(rects)};
}

// One change: view `view` (0 lowest) takes `shape`.
struct Change {
    const char* what;
    int view;
    Shape shape;
};

// The order matters, since a row changes one view and leaves the others as earlier rows set them.
// At the fourth row the top view is already out of sight and the middle one is a band, so (25, 25)
// shows the lowest view, (5, 15) the middle one and (10, 5) the form.
const std::vector<Change> kChanges = {
    {"the top view shrinks to a corner", 2, Rects({{0, 0, 8, 8}})},
    {"the middle view shrinks to a band", 1, Rects({{0, 10, 32, 20}})},
    {"the top view leaves the window", 2, Rects({{40, 0, 48, 8}})},
    {"the lowest view becomes two squares", 0, Rects({{0, 0, 6, 6}, {20, 20, 32, 32}})},
    {"the middle view grows back whole", 1, Whole()},
    {"the middle view shrinks to a column", 1, Rects({{14, 0, 18, 32}})},
    {"the top view covers the right half", 2, Rects({{16, 0, 32, 32}})},
    {"the top view shrinks inside it", 2, Rects({{24, 24, 28, 28}})},
    {"the lowest view goes empty", 0, Rects({})},
};

platform::Image Expected(const std::array<Shape, 3>& shapes) {
    platform::Image image{kSide, kSide, {}};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            platform::Color c = kFormColour;
            for (std::size_t v = 0; v < shapes.size(); ++v) {
                // Views run from lowest to highest, so the last one that covers the pixel wins.
                // After the first change (4, 4) ends yellow, while (20, 20) keeps the blue of the
                // middle view.
                c = shapes[v].Covers(x, y) ? kViewColours[v] : c;
            }
            image.pixels.push_back(c);
        }
    }
    return image;
}

void Apply(platform::PictureBox& view, const Shape& shape) {
    if (!shape.shaped) {
        // An empty handle means no shape at all, unlike a region without area, which the last
        // change uses to hide a whole view.
        platform::SetWindowRgn(view.hwnd(), platform::RegionHandle{}, true);
        return;
    }
    // Starts without area, so adding the pieces gives exactly their union, and an empty list
    // leaves it empty. Each piece is deleted once merged; the union goes to SetWindowRgn and is
    // not deleted here.
    const platform::RegionHandle region = platform::CreateRectRgn(0, 0, 0, 0);
    for (const platform::Rect& r : shape.rects) {
        const platform::RegionHandle piece =
            platform::CreateRectRgn(r.left, r.top, r.right, r.bottom);
        platform::CombineRgn(region, region, piece, platform::CombineMode::Or);
        platform::DeleteObject(piece);
    }
    platform::SetWindowRgn(view.hwnd(), region, true);
}

// Waits up to two seconds for the screen to show the expected pixels; the mismatches then.
int Mismatches(const testsupport::XScreen& screen, QWidget* window,
               const platform::Image& expected) {
    QElapsedTimer clock;
    clock.start();
    // Counts all 1024 pixels as wrong until a read succeeds, so a screen that cannot be read is a
    // failure, not a pass.
    int wrong = kSide * kSide;
    while (clock.elapsed() < 2000) {
        // Qt handles this thread's pending events, repaints among them, only while the loop runs,
        // so it must turn between reads.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const auto origin = screen.Origin(static_cast<std::uint32_t>(window->winId()));
        const auto seen = origin ? screen.Read(origin->x, origin->y, kSide, kSide) : std::nullopt;
        if (seen) {
            wrong = 0;
            for (std::size_t i = 0; i < seen->pixels.size(); ++i) {
                wrong += seen->pixels[i] != expected.pixels[i];
            }
            if (wrong == 0) {
                return 0;
            }
        }
    }
    return wrong;
}

}  // namespace

int main(int argc, char** argv) {
    if (!platform::InitApplication(argc, argv)) {
        return 2;
    }
    testsupport::XScreen screen;
    if (!screen.ConnectedOrSaySo()) {
        return 2;
    }
    const int twipsX = platform::TwipsPerPixelX();
    const int twipsY = platform::TwipsPerPixelY();
    platform::Form form("ShapeTruth");
    form.SetBorderStyle(platform::BorderStyle::None);
    form.SetBackColor(kFormColour);
    form.Resize(kSide * twipsX, kSide * twipsY);
    form.Move(100 * twipsX, 200 * twipsY);
    std::vector<std::unique_ptr<platform::PictureBox>> views;
    for (const platform::Color colour : kViewColours) {
        auto view = std::make_unique<platform::PictureBox>(form);  // each above the one before
        view->Move(0, 0, kSide * twipsX, kSide * twipsY);
        view->SetAutoRedraw(true);
        view->SetBackColor(colour);
        view->Cls();
        views.push_back(std::move(view));
    }
    form.Show();
    QWidget* window = platform::qt::WidgetFromHwnd(form.hwnd());

    std::array<Shape, 3> shapes{};
    // The stack before any change is a frame too, hence the + 1 in the total below.
    int failures = Mismatches(screen, window, Expected(shapes)) != 0;
    for (const Change& change : kChanges) {
        Apply(*views[static_cast<std::size_t>(change.view)], change.shape);
        shapes[static_cast<std::size_t>(change.view)] = change.shape;
        const int wrong = Mismatches(screen, window, Expected(shapes));
        if (wrong != 0) {
            std::fprintf(stderr, "after %s: %d pixels differ\n", change.what, wrong);
            ++failures;
        }
    }
    if (failures != 0) {
        std::fprintf(stderr, "FAIL: %d of %zu frames wrong\n", failures, kChanges.size() + 1);
        return 1;
    }
    std::printf("PASS: %zu shape changes, every frame right\n", kChanges.size());
    return 0;
}
