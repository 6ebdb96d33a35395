#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "shell/settings.h"
#include "tests/settings/temp_folder.h"

namespace settings_test {

inline constexpr const char* kTriple = "[Data]\r\nX=15\r\nY=30\r\nPOINT=42\r\n";

// The game's settings with its executable in a folder of the test's and the user's
// configuration folder in another, each start deciding the places afresh.
class HostileSettings : public testing::Test {
  protected:
    void TearDown() override { shell::OverrideSettingsFolders(std::nullopt); }

    // A new start of the game with its executable in exeFolder_.
    void Start() {
        shell::OverrideSettingsFolders(shell::SettingsFolders{exeFolder_, "kobanto", userFolder_});
        shell::PrepareSettings();
    }

    void SaveAll(const std::string& x, const std::string& y, const std::string& points) {
        shell::PutIniValues("Data", {{"X", x}, {"Y", y}, {"POINT", points}});
    }

    // Sets the file's last write time that many seconds into the past.
    static void AgeFile(const std::string& path, int seconds) {
        ASSERT_TRUE(Age(path, seconds)) << path;
    }

    std::string Beside() const {
        return platform::profile::PathInFolder(exeFolder_, "kobanto.ini");
    }
    std::string UserFile() const {
        return platform::profile::PathInFolder(userFolder_, "kobanto.ini");
    }

    TempFolder exe_;
    std::string exeFolder_ = exe_.path();
    TempFolder home_;
    // Not there yet: the first save that needs it makes it, with its parent.
    std::string userFolder_ = platform::profile::PathInFolder(home_.File(".config"), "kobanto");
};

}  // namespace settings_test
