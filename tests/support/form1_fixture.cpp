#include "tests/support/form1_fixture.h"

#include <QApplication>
#include <QTest>

#include <fstream>
#include <random>
#include <sstream>

#include "platform/qt/widget_registry.h"
#include "shell/frm_menu.h"
#include "shell/settings.h"

namespace testsupport {

void Form1Fixture::SetUp() {
    static std::mt19937 names(std::random_device{}());
    folder = std::filesystem::temp_directory_path() / ("kobanto-form1-" + std::to_string(names()));
    std::filesystem::create_directories(folder);
    shell::OverrideSettingsFolders(shell::SettingsFolders{folder.string(), "kobanto", ""});
}

void Form1Fixture::TearDown() {
    form1.reset();
    shell::DiscardMenuHost();
    shell::OverrideSettingsFolders(std::nullopt);
    std::filesystem::remove_all(folder);
}

void Form1Fixture::WriteSettings(const std::string& text) {
    std::ofstream(folder / "kobanto.ini", std::ios::binary) << text;
}

std::string Form1Fixture::ReadSettings() const {
    std::ifstream in(folder / "kobanto.ini", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

view::Form1& Form1Fixture::Start(bool show) {
    view::Form1Hooks hooks;
    hooks.random = &random;
    hooks.showGameOver = [this] { ++gameOverMessages; };
    hooks.closeForm1 = [this] { ++closes; };
    form1 = std::make_unique<view::Form1>(hooks);
    form1->Load();
    if (show) {
        form1->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window()));
    }
    return *form1;
}

QWidget* Form1Fixture::Window() const {
    return platform::qt::WidgetFromHwnd(form1->form().hwnd());
}

QWindow* Form1Fixture::Handle() const {
    return Window()->windowHandle();
}

platform::Image Form1Fixture::Grab() const {
    const QImage shot = Window()->grab().toImage();
    platform::Image image{shot.width(), shot.height(), {}};
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb c = shot.pixel(x, y);
            image.pixels.push_back(platform::Rgb(qRed(c), qGreen(c), qBlue(c)));
        }
    }
    return image;
}

void Form1Fixture::Click(int x, int y, Qt::MouseButton button) {
    QTest::mouseClick(Handle(), button, Qt::NoModifier, QPoint(x, y));
}

void Form1Fixture::DoubleClick(int x, int y) {
    // Two presses and releases in quick succession: the window system makes the second press a
    // double click.
    QTest::mouseDClick(Handle(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

}  // namespace testsupport
