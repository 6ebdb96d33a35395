// Files of any bytes and any size read as whatever entries they hold, and writes into them keep
// the format's promises.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/profile/private_profile.h"
#include "platform/profile/profile_document.h"
#include "shell/settings.h"
#include "tests/settings/settings_text.h"
#include "tests/settings/temp_folder.h"

namespace {

using platform::profile::ReadValue;
using platform::profile::WriteValue;
using settings_test::ReadUnmarked;
using settings_test::TempFolder;
using settings_test::WriteFile;

// 100 MB of junk, in long lines and without line breaks, with the wanted section at the end.
TEST(ProfileRobustness, HundredMegabyteFile) {
    TempFolder folder;
    const std::string path = folder.File("kobanto.ini");
    std::string file = "[Junk]\r\n";
    file.reserve(101u << 20);
    const std::string junkLine = "K=" + std::string(1022, 'j') + "\r\n";
    while (file.size() < (50u << 20)) {
        file += junkLine;
    }
    file.append(50u << 20, '\x01');  // one 50 MB line
    file += "\r\n[Data]\r\nX=77\r\n";
    WriteFile(path, file);

    shell::OverrideSettingsFolders(shell::SettingsFolders{folder.path(), "kobanto", ""});
    EXPECT_EQ(shell::GetIniValue("Data", "X"), "77");
    EXPECT_EQ(shell::GetIniValue("Data", "Y"), "");
    EXPECT_EQ(shell::GetIniValue("Junk", "K"), std::string(510, 'j'));
    shell::PutIniValue("Data", "Y", "5");
    shell::OverrideSettingsFolders(std::nullopt);

    file += "Y=5\r\n";
    const std::string after = ReadUnmarked(path);
    EXPECT_EQ(after.size(), file.size());
    EXPECT_TRUE(after == file);  // not EXPECT_EQ: a failure would print 100 MB
}

TEST(ProfileRobustness, MegabyteLine) {
    const std::string file = "[Data]\r\nX=" + std::string(1u << 20, 'x') + "\r\nY=2";
    EXPECT_EQ(ReadValue(file, "Data", "X")->size(), 1u << 20);
    EXPECT_EQ(ReadValue(file, "Data", "Y"), "2");
    const std::string written = WriteValue(file, "Data", "X", "1");
    EXPECT_EQ(written, "[Data]\r\nX=1\r\nY=2");
}

TEST(ProfileRobustness, BinaryFileReadsTheEntriesItHolds) {
    std::string file;
    for (int round = 0; round < 4; ++round) {
        for (int byte = 0; byte < 256; ++byte) {
            file += static_cast<char>(byte);
        }
    }
    file += "\n[Data]\nX=5\n";
    file += std::string("\0\xFF\xFE\xC0\x80", 5);
    EXPECT_EQ(ReadValue(file, "Data", "X"), "5");
    EXPECT_EQ(ReadValue(file, "Data", "Y"), std::nullopt);
    EXPECT_EQ(ReadValue(std::string(4096, '\0'), "Data", "X"), std::nullopt);
    // Starts like a UTF-16 file, then is anything but.
    EXPECT_EQ(ReadValue("\xFF\xFE\x01", "Data", "X"), std::nullopt);
    EXPECT_EQ(ReadValue("\xFF\xFE\x00\xD8\x00\xDC", "Data", "X"), std::nullopt);
}

// Random files made of the format's own characters: a value written reads back, nothing but the
// written line changes, and writing the same value again changes nothing.
TEST(ProfileRobustness, RandomFilesKeepTheWriteReadPromise) {
    const std::string alphabet[] = {
        "[", "]", "=",    ";",    "#",  " ",    "\t",           "\r",       "\n", "\"", "'",
        "X", "x", "Data", "dATA", "\0", "\xFF", "\xEF\xBB\xBF", "\xFF\xFE", "Y",  "1"};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
    std::uniform_int_distribution<int> length(0, 40);
    const char* values[] = {"v", "12", "-300", "a b"};
    for (int round = 0; round < 5000; ++round) {
        std::string file;
        for (int n = length(random); n > 0; --n) {
            file += alphabet[pick(random)];
        }
        const std::string value = values[round % std::size(values)];
        const std::string written = WriteValue(file, "Data", "X", value);
        ASSERT_EQ(ReadValue(written, "Data", "X"), value) << testing::PrintToString(file);
        ASSERT_EQ(WriteValue(written, "Data", "X", value), written) << testing::PrintToString(file);
        // Entries of other keys read the same as before.
        ASSERT_EQ(ReadValue(written, "Data", "Y"), ReadValue(file, "Data", "Y"))
            << testing::PrintToString(file);
    }
}

}  // namespace
