// One start of a program that keeps its window's place between runs, as the table does, for
// place_round_trip.sh; each run is a process of its own, at the desktop's DPI of that run.
//   place_probe save DPI X Y  the window is moved by the system to a screen of DPI, at device
//                             pixel (X, Y); prints the place the program then stores, in twips
//   place_probe start X Y     starts from the stored place (twips) as the table does, judged
//                             against the real screens; prints the device pixel it opens at
// The system's message for the move is sent by hand: Wine shows every screen at one DPI.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/form.h"
#include "platform/screen.h"
#include "platform/win32/native.h"
#include "rgn/rgn_user_function.h"
#include "view/startup_settings.h"

namespace {

constexpr int kSide = 32;  // the table's side in logical pixels

void Make(platform::Form& form) {
    form.Resize(kSide * platform::TwipsPerPixelX(), kSide * platform::TwipsPerPixelY());
}

int Save(int dpi, int x, int y) {
    platform::Form form("Form1");
    Make(form);
    form.Show();
    const int side = kSide * platform::win32::ScaleForDpi(dpi);
    ::RECT suggested{x, y, x + side, y + side};
    ::SendMessageW(platform::win32::NativeWindow(form.hwnd()), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                   reinterpret_cast<LPARAM>(&suggested));
    ::RECT at{};
    ::GetWindowRect(platform::win32::NativeWindow(form.hwnd()), &at);
    if (at.left != x || at.top != y) {
        std::fprintf(stderr, "the window is at (%ld, %ld), not where the system put it\n",
                     static_cast<long>(at.left), static_cast<long>(at.top));
        return 1;
    }
    std::printf("%d %d\n", form.Left(), form.Top());
    return 0;
}

int Start(const std::string& x, const std::string& y) {
    platform::Form form("Form1");
    view::ScreenGeometry g;
    g.screens = platform::ScreenRects();
    g.twipsPerPixelX = platform::TwipsPerPixelX();
    g.twipsPerPixelY = platform::TwipsPerPixelY();
    g.screenWidthTwips = platform::ScreenWidthTwips();
    g.fullScreenHeight = mod_RGN_UserFunction::FullScreenHeight();
    const view::WindowPosition p = view::StartupPosition(x, y, g);
    form.Move(view::WindowTwips(p.left), view::WindowTwips(p.top));
    Make(form);
    form.Show();
    ::RECT at{};
    ::GetWindowRect(platform::win32::NativeWindow(form.hwnd()), &at);
    std::printf("%ld %ld\n", static_cast<long>(at.left), static_cast<long>(at.top));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "save") == 0) {
        return Save(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    }
    if (argc == 4 && std::strcmp(argv[1], "start") == 0) {
        return Start(argv[2], argv[3]);
    }
    std::fprintf(stderr, "usage: place_probe save DPI X Y | start X Y\n");
    return 2;
}
