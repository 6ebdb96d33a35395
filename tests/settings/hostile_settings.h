#pragma once

// The settings tests' fixtures and checks, shared by the sources built on every system.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "shell/settings.h"
#include "tests/settings/settings_text.h"
#include "tests/settings/temp_folder.h"

namespace settings_test {

inline constexpr const char* kTriple = "[Data]\r\nX=15\r\nY=30\r\nPOINT=42\r\n";

// Runs `save` twice with standard error captured: when no place takes the values, one line says
// so, however often the game tries.
inline void ExpectOneLineForLostSaves(const std::function<void()>& save) {
    testing::internal::CaptureStderr();
    save();
    save();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("settings could not be saved"), std::string::npos) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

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

    // An installed copy, in exeFolder_, never writes beside itself, but reads what lies there:
    // the player's total from before goes to the user's file at the next save, unless the user's
    // file holds a later save.
    void ExpectInstalledCopyReadsTheFileBeside() {
        WriteFile(Beside(), "[Data]\r\nX=15\r\nY=30\r\nPOINT=57\r\n");
        Start();
        EXPECT_EQ(shell::CurrentSettingsPath(), Beside());
        EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "57");
        shell::PutIniValues("Data", {{"POINT", "58"}});
        EXPECT_EQ(ReadUnmarked(UserFile()), "[Data]\r\nX=15\r\nY=30\r\nPOINT=58\r\n");
        EXPECT_EQ(ReadUnmarked(Beside()), "[Data]\r\nX=15\r\nY=30\r\nPOINT=57\r\n")
            << "not written";
        AgeFile(UserFile(), 60);
        Start();
        EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "58") << "the later save, though older";
    }

    // Writes `olderText` to `older` and dates it a minute back, then `newerText` to `newer`.
    static void WriteOlderThenNewer(const std::string& older, const std::string& olderText,
                                    const std::string& newer, const std::string& newerText) {
        WriteFile(older, olderText);
        AgeFile(older, 60);
        WriteFile(newer, newerText);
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

// Settings folders of the test's: the executable's and the user's, both there.
class SettingsFolder : public testing::Test {
  protected:
    void TearDown() override { shell::OverrideSettingsFolders(std::nullopt); }

    void UseFolders(const std::string& exeFolder, const std::string& base,
                    const std::string& userFolder) {
        shell::OverrideSettingsFolders(shell::SettingsFolders{exeFolder, base, userFolder});
    }

    void SaveAll(const std::string& x, const std::string& y, const std::string& points) {
        shell::PutIniValue("Data", "X", x);
        shell::PutIniValue("Data", "Y", y);
        shell::PutIniValue("Data", "POINT", points);
    }

    TempFolder exe_;
    TempFolder user_;
};

}  // namespace settings_test
