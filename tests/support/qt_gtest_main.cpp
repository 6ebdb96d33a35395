// The main of the widget tests: one application object for the whole run, as the program has.

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The offscreen platform says so every time a window is raised or grabs the keyboard, which
// tests do thousands of times; everything else Qt reports goes through.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const QByteArray message = text.toLocal8Bit();
    if (type == QtWarningMsg && std::strstr(message.constData(), "This plugin does not support")) {
        return;
    }
    std::fprintf(stderr, "%s\n", message.constData());
    (void)context;
}

}  // namespace

int main(int argc, char** argv) {
    // ctest sets these per test; the defaults let the test lister, and a shell, run the binary
    // without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_SCALE_FACTOR", "1", 0);
    ::testing::InitGoogleTest(&argc, argv);
    qInstallMessageHandler(QuietMessages);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
