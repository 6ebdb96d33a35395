#include "tests/shell/shell_fixture.h"

#include <fstream>
#include <random>
#include <string>
#include <utility>

#include "platform/application.h"
#include "shell/closing.h"
#include "shell/drag_form.h"
#include "shell/frm_menu.h"
#include "shell/save_mark.h"
#include "shell/settings.h"

namespace shell_test {

SettingsFile ReadSettings(const std::filesystem::path& path) {
    SettingsFile file;
    std::ifstream in(path);
    file.exists = static_cast<bool>(in);
    std::string line;
    bool inData = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line.front() == '[') {
            inData = line == "[Data]";
            continue;
        }
        const std::size_t eq = line.find('=');
        if (inData && eq != std::string::npos) {
            const std::string key = line.substr(0, eq);
            file.values[key] = line.substr(eq + 1);
            if (key != shell::kSaveMarkKey) {
                file.keyOrder += key + ",";
            }
        }
    }
    return file;
}

namespace {

// A folder of the test's own under the system's temporary folder: made new, never one that was
// already there.
std::filesystem::path NewFolder() {
    std::random_device seed;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                             ("kobanto-shell-test." + std::to_string(seed()));
        std::error_code error;
        if (std::filesystem::create_directory(folder, error)) {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
            return folder;
        }
    }
    return {};
}

}  // namespace

void ShellTest::SetUp() {
    folder_ = NewFolder();
    ASSERT_FALSE(folder_.empty());
    iniPath_ = folder_ / "kobanto.ini";
    shell::OverrideSettingsFolders(shell::SettingsFolders{folder_.string(), "kobanto", ""});
    endThrows_.emplace([this](int) { ++ends_; });
    shell::SetIniWriter(
        [this](const std::string& section, const std::vector<shell::IniEntry>& entries) {
            EXPECT_EQ(section, "Data");
            std::string saved;
            for (const shell::IniEntry& entry : entries) {
                saved += (saved.empty() ? "" : " ") + entry.key + "=" + entry.value;
            }
            writes_.push_back(saved);
            shell::PutIniValues(section, entries);
        });
}

void ShellTest::TearDown() {
    // The program has ended (or the test is over): every window goes without its close handling.
    shell::DiscardMenuHost();
    form1_.reset();
    endThrows_.reset();
    shell::SetIniWriter(nullptr);
    shell::OverrideSettingsFolders(std::nullopt);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void ShellTest::MakeMainForm(int left, int top, std::int32_t points) {
    points_ = points;
    form1_ = std::make_unique<platform::Form>("Form1");
    form1_->SetBorderStyle(platform::BorderStyle::None);
    form1_->SetShowInTaskbar(false);
    form1_->Resize(32 * 15, 32 * 15);
    form1_->Move(left, top);
    form1_->OnQueryUnload = [] { shell::SaveAndExit("Form1"); };
    shell::SetMainForm(*form1_, points_);
    form1_->Show();
}

void ShellTest::MakeDraggableMainForm(std::function<void()> onPress) {
    MakeMainForm(100 * 15, 100 * 15, 20);
    form1_->OnMouseDown = [this, onPress = std::move(onPress)](int button, int, int, int) {
        if (onPress) {
            onPress();
        }
        if (button == platform::vbLeftButton) {
            shell::DragForm(*form1_);
        }
    };
}

}  // namespace shell_test
