// Runs the tests inside one application object, as the program runs: widgets need it.

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv) {
    // The test runner sets these; the defaults make the binary usable from a shell, and let the
    // test lister start without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_SCALE_FACTOR", "1", 0);
    testing::InitGoogleTest(&argc, argv);
    // As the program sets it: whole scale factors only.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Owned here rather than by a static, so that it goes before Qt's own statics do.
    QApplication app(argc, argv);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
