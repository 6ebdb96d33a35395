// Which settings file the game uses, on every system: beside the executable, named after it, and
// in the per-user configuration folder when the file beside the executable does not take writes.
#include <gtest/gtest.h>

#include <string>

#include "platform/profile/paths.h"
#include "shell/settings.h"
#include "tests/settings/hostile_settings.h"
#include "tests/settings/settings_text.h"
#include "tests/settings/temp_folder.h"

namespace {

using settings_test::ReadUnmarked;
using settings_test::SettingsFolder;
using settings_test::WriteFile;
using settings_test::WriteLock;

TEST(SettingsPath, OneSeparatorBetweenFolderAndName) {
    struct Case {
        std::string folder;
        std::string base;
        char separator;
        std::string expected;
    };
    const Case cases[] = {
        {"/usr/games", "kobanto", '/', "/usr/games/kobanto.ini"},
        {"/", "kobanto", '/', "/kobanto.ini"},
        {"/opt/kobanto/", "kobanto", '/', "/opt/kobanto/kobanto.ini"},
        {"C:\\", "kobanto", '\\', "C:\\kobanto.ini"},
        {"C:\\Games", "kobanto", '\\', "C:\\Games\\kobanto.ini"},
        {"C:\\Games", "blackjack v2.old", '\\', "C:\\Games\\blackjack v2.old.ini"},
        {"/home/p/My Games", "kobanto", '/', "/home/p/My Games/kobanto.ini"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::profile::JoinedWith(c.folder, c.base + ".ini", c.separator), c.expected)
            << c.folder;
    }
}

TEST_F(SettingsFolder, FirstEndCreatesTheFileInWriteOrder) {
    UseFolders(exe_.path(), "kobanto", user_.path());
    EXPECT_EQ(shell::GetIniValue("Data", "X"), "");
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "");
    SaveAll("1440", "-300", "20");
    SaveAll("1440", "-300", "20");  // both windows' closing sequences ran
    EXPECT_EQ(ReadUnmarked(exe_.File("kobanto.ini")), "[Data]\r\nX=1440\r\nY=-300\r\nPOINT=20\r\n");
    EXPECT_EQ(ReadUnmarked(user_.File("kobanto.ini")), "<missing>");
    EXPECT_EQ(shell::GetIniValue("Data", "Y"), "-300");
}

TEST_F(SettingsFolder, RenamedExecutableUsesItsOwnName) {
    WriteFile(exe_.File("kobanto.ini"), "[Data]\r\nPOINT=50\r\n");
    UseFolders(exe_.path(), "kobanto-old", user_.path());
    EXPECT_EQ(shell::SettingsFilePath(), exe_.File("kobanto-old.ini"));
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "");
    shell::PutIniValue("Data", "POINT", "7");
    EXPECT_EQ(ReadUnmarked(exe_.File("kobanto-old.ini")), "[Data]\r\nPOINT=7\r\n");
    EXPECT_EQ(ReadUnmarked(exe_.File("kobanto.ini")), "[Data]\r\nPOINT=50\r\n");
}

TEST_F(SettingsFolder, UnwritableFolderKeepsValuesInUserFolder) {
    WriteLock lock(exe_.path());
    if (!lock.ok()) {
        GTEST_SKIP() << "cannot make a folder refuse writes here";
    }
    UseFolders(exe_.path(), "kobanto", user_.path());
    testing::internal::CaptureStderr();
    EXPECT_EQ(shell::GetIniValue("Data", "X"), "");
    SaveAll("15", "30", "42");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ReadUnmarked(user_.File("kobanto.ini")), "[Data]\r\nX=15\r\nY=30\r\nPOINT=42\r\n");
    // The next start reads them back from the same place.
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "42");
    EXPECT_EQ(ReadUnmarked(exe_.File("kobanto.ini")), "<missing>");
}

TEST_F(SettingsFolder, FileInUnwritableFolderIsReadThenCarriedOver) {
    WriteFile(exe_.File("kobanto.ini"), "; defaults\r\n[Data]\r\nPOINT=50\r\n");
    WriteLock lock(exe_.path());
    if (!lock.ok()) {
        GTEST_SKIP() << "cannot make a folder refuse writes here";
    }
    UseFolders(exe_.path(), "kobanto", user_.path());
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "50");
    shell::PutIniValue("Data", "X", "15");
    EXPECT_EQ(ReadUnmarked(user_.File("kobanto.ini")),
              "; defaults\r\n[Data]\r\nPOINT=50\r\nX=15\r\n");
    shell::PutIniValue("Data", "POINT", "60");
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "60");
    EXPECT_EQ(ReadUnmarked(exe_.File("kobanto.ini")), "; defaults\r\n[Data]\r\nPOINT=50\r\n");
}

TEST_F(SettingsFolder, ReadOnlyFileInWritableFolderIsLeftAlone) {
    const std::string beside = exe_.File("kobanto.ini");
    WriteFile(beside, "[Data]\r\nPOINT=50\r\n");
    WriteLock lock(beside);
    if (!lock.ok()) {
        GTEST_SKIP() << "cannot make a file refuse writes here";
    }
    UseFolders(exe_.path(), "kobanto", user_.path());
    SaveAll("1", "2", "3");
    EXPECT_EQ(ReadUnmarked(beside), "[Data]\r\nPOINT=50\r\n");
    EXPECT_EQ(ReadUnmarked(user_.File("kobanto.ini")), "[Data]\r\nPOINT=3\r\nX=1\r\nY=2\r\n");
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "3");
}

TEST_F(SettingsFolder, NoWritableFolderPrintsOneLine) {
    WriteLock exeLock(exe_.path());
    WriteLock userLock(user_.path());
    if (!exeLock.ok() || !userLock.ok()) {
        GTEST_SKIP() << "cannot make a folder refuse writes here";
    }
    for (const std::string& userFolder : {std::string(), user_.path()}) {
        SCOPED_TRACE(userFolder.empty() ? "no user folder" : "unwritable user folder");
        UseFolders(exe_.path(), "kobanto", userFolder);
        settings_test::ExpectOneLineForLostSaves([&] { SaveAll("1", "2", "3"); });
        EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "");
    }
}

}  // namespace
