#include "tests/support/form1_fixture.h"

#include <fstream>
#include <random>
#include <sstream>

#include "shell/frm_menu.h"
#include "shell/settings.h"
#include "tests/support/window_probe.h"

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
        EXPECT_TRUE(WaitShown());
    }
    return *form1;
}

bool Form1Fixture::WaitShown() const {
    return probe::WaitShown(form1->form().hwnd());
}

platform::Image Form1Fixture::Grab() const {
    return probe::Shown(form1->form().hwnd());
}

void Form1Fixture::Click(int x, int y, int button) {
    probe::Click(form1->form().hwnd(), x, y, button);
}

void Form1Fixture::DoubleClick(int x, int y) {
    // Two presses and releases in quick succession: the window system makes the second press a
    // double click.
    probe::DoubleClick(form1->form().hwnd(), x, y);
}

}  // namespace testsupport
