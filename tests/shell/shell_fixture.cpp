#include "tests/shell/shell_fixture.h"

#include <cstdlib>
#include <fstream>

#include "platform/application.h"
#include "shell/closing.h"
#include "shell/frm_menu.h"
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
            file.keyOrder += key + ",";
        }
    }
    return file;
}

void ShellTest::SetUp() {
    char pattern[] = "/tmp/kobanto-shell-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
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

}  // namespace shell_test
