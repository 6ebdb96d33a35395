// A copy of the game in a folder whose path is longer than the old limit of 260 characters
// keeps its settings beside itself there: the program declares itself able to take such paths,
// so every step of a save must take them too.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/utf16.h"
#include "shell/settings.h"
#include "tests/settings/settings_text.h"
#include "tests/settings/temp_folder.h"

namespace {

using settings_test::ReadUnmarked;
using settings_test::TempFolder;

TEST(LongPath, SettingsSavedAndReadThroughAFolderPathLongerThan260Characters) {
    TempFolder base;
    std::string folder = base.path();
    for (int level = 0; level < 3; ++level) {
        folder += settings_test::kPathSeparator + std::string(100, 'f');
        ASSERT_TRUE(::CreateDirectoryW(platform::win32::Utf16(folder).c_str(), nullptr))
            << "folder of " << folder.size() << " characters";
    }
    const std::string file = folder + settings_test::kPathSeparator + "kobanto.ini";
    ASSERT_GT(file.size(), 260U);

    shell::OverrideSettingsFolders(shell::SettingsFolders{folder, "kobanto", ""});
    shell::PutIniValue("Data", "X", "4500");
    shell::PutIniValue("Data", "POINT", "17");
    EXPECT_EQ(ReadUnmarked(file), "[Data]\r\nX=4500\r\nPOINT=17\r\n");
    shell::PutIniValue("Data", "X", "-30");
    EXPECT_EQ(shell::GetIniValue("Data", "X"), "-30");
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "17");
    shell::OverrideSettingsFolders(std::nullopt);
}

}  // namespace
