// The settings through what any system may do to their files, in the same terms on every one: a
// save that cannot land beside the executable goes to the user's folder without dropping
// anything, and which file holds the latest values is judged by what the files hold (the save
// marks) before their times. What only one system can make is in settings_fallback_posix_test.cpp
// and settings_fallback_win32_test.cpp.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "shell/settings.h"
#include "tests/settings/hostile_settings.h"
#include "tests/settings/settings_text.h"
#include "tests/settings/temp_folder.h"

namespace {

using settings_test::HostileSettings;
using settings_test::kTriple;
using settings_test::ReadFile;
using settings_test::ReadUnmarked;
using settings_test::WriteFile;
using settings_test::WriteLock;

// What refuses the save beside the executable for a while: its folder (the POSIX systems; a
// folder's read-only attribute stops nothing on Windows) or the file itself.
enum class Refusing { kFolder, kFile };

struct RefusedCase {
    const char* name;
    Refusing refusing;
    const char* before;  // what lies beside the executable at the first start
    // The file's lines in their order, with the values of the later saves (POINT=80, then 81).
    const char* after80;
    const char* after81;
};

class RefusedBeside : public HostileSettings, public testing::WithParamInterface<RefusedCase> {
  protected:
    std::string Refused() const {
        return GetParam().refusing == Refusing::kFolder ? exeFolder_ : Beside();
    }
};

const RefusedCase kRefused[] = {
    {"Folder", Refusing::kFolder, "; mine\r\n[Data]\r\nX=1\r\nY=2\r\nPOINT=50\r\n",
     "; mine\r\n[Data]\r\nX=15\r\nY=30\r\nPOINT=80\r\n",
     "; mine\r\n[Data]\r\nX=15\r\nY=30\r\nPOINT=81\r\n"},
    {"File", Refusing::kFile, "[Data]\r\nPOINT=9\r\n", "[Data]\r\nPOINT=80\r\nX=15\r\nY=30\r\n",
     "[Data]\r\nPOINT=81\r\nX=15\r\nY=30\r\n"},
};

// While the file beside the executable cannot be written, the values go to the user's file,
// which starts from everything the other held; once it can be written again, the file written
// last is read and the next save brings the other up to date.
TEST_P(RefusedBeside, ValuesSavedInTheFallbackAreNotDropped) {
    WriteFile(Beside(), "; mine\r\n[Data]\r\nX=1\r\nY=2\r\nPOINT=57\r\n[Other]\r\nK=v\r\n");
    AgeFile(Beside(), 60);
    {
        WriteLock lock(Refused());
        if (!lock.ok()) {
            GTEST_SKIP() << "cannot make it refuse writes here";
        }
        Start();
        EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "57");
        shell::PutIniValues("Data", {{"POINT", "54"}});
    }
    const std::string carried = "; mine\r\n[Data]\r\nX=1\r\nY=2\r\nPOINT=54\r\n[Other]\r\nK=v\r\n";
    EXPECT_EQ(ReadUnmarked(UserFile()), carried) << "the fallback starts from the file beside";

    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "54");
    shell::PutIniValues("Data", {{"X", "150"}, {"Y", "300"}});
    const std::string both = "; mine\r\n[Data]\r\nX=150\r\nY=300\r\nPOINT=54\r\n[Other]\r\nK=v\r\n";
    EXPECT_EQ(ReadUnmarked(Beside()), both);
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "54");
    EXPECT_EQ(shell::CurrentSettingsPath(), Beside());
}

// The latest save wins whatever the clocks say: a file beside the executable dated ahead (a clock
// that was wrong, a copy that kept file times) loses to a later save in the user's folder, and is
// brought up to date by the next save, its own lines kept.
TEST_P(RefusedBeside, LaterSaveWinsOverAFileDatedAhead) {
    WriteFile(Beside(), GetParam().before);
    Start();
    SaveAll("15", "30", "57");
    {
        WriteLock lock(Refused());
        if (!lock.ok()) {
            GTEST_SKIP() << "cannot make it refuse writes here";
        }
        Start();
        shell::PutIniValues("Data", {{"POINT", "80"}});
    }
    EXPECT_EQ(ReadUnmarked(UserFile()), GetParam().after80);
    AgeFile(Beside(), -2 * 3600);
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "80");
    SaveAll("15", "30", "81");
    EXPECT_EQ(ReadUnmarked(Beside()), GetParam().after81);
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "81");
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedBeside, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                             return std::string(info.param.name);
                         });

// A file that holds no values does not win, however late it was written: an empty one (what a
// writer killed while claiming a new file's name may leave elsewhere), or one with the section
// and nothing in it, in the user's folder or beside the executable. The next save brings it up to
// date, keeping what it holds.
TEST_F(HostileSettings, FileWithoutValuesNeverWinsOverOneWithValues) {
    for (const std::string empty : {"", "[Data]\r\n", "; mine\r\n[Data]\r\nX=\r\n"}) {
        SCOPED_TRACE(empty);
        settings_test::MakeFolders(userFolder_);
        WriteOlderThenNewer(Beside(), "[Data]\r\nX=15\r\nY=30\r\nPOINT=57\r\n", UserFile(), empty);
        Start();
        EXPECT_EQ(shell::GetIniValue("Data", "X"), "15");
        EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "57");
        shell::PutIniValues("Data", {{"POINT", "58"}});
        EXPECT_EQ(ReadUnmarked(Beside()), "[Data]\r\nX=15\r\nY=30\r\nPOINT=58\r\n");
        const std::string own = empty.starts_with(";") ? "; mine\r\n" : "";
        EXPECT_EQ(ReadUnmarked(UserFile()), own + "[Data]\r\nX=15\r\nY=30\r\nPOINT=58\r\n");
        Start();
        EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "58");
    }
    for (const char* empty : {"", "[Data]\r\n"}) {
        SCOPED_TRACE(std::string("beside: ") + empty);
        WriteOlderThenNewer(UserFile(), kTriple, Beside(), empty);
        Start();
        EXPECT_EQ(shell::GetIniValue("Data", "X"), "15");
        EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "42");
        shell::PutIniValues("Data", {{"POINT", "43"}});
        EXPECT_EQ(ReadUnmarked(Beside()), "[Data]\r\nX=15\r\nY=30\r\nPOINT=43\r\n");
        Start();
        EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "43");
    }
}

// A file whose values another program changed after our save (an editor, an older copy of the
// game, which keeps the mark as it is) is judged by its time, as one no save of ours wrote.
TEST_F(HostileSettings, FileChangedByAnotherProgramIsJudgedByItsTime) {
    Start();
    SaveAll("15", "30", "57");
    settings_test::MakeFolders(userFolder_);
    WriteFile(UserFile(), "[Data]\r\nX=15\r\nY=30\r\nPOINT=99\r\n");  // no mark: older
    AgeFile(UserFile(), 60);
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "57");
    // An older copy writes 70 beside the executable, leaving our mark of 57 in place.
    const std::string marked = ReadFile(Beside());
    const std::size_t at = marked.find("POINT=57");
    ASSERT_NE(at, std::string::npos);
    WriteFile(Beside(), marked.substr(0, at) + "POINT=70" + marked.substr(at + 8));
    AgeFile(Beside(), 120);
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "99") << "the user file was written last";
}

// Neither place takes the values (folders under both names): one line on standard error says so,
// and what is there stays.
TEST_F(HostileSettings, NoUsablePlacePrintsOneLine) {
    settings_test::MakeFolders(Beside());
    settings_test::MakeFolders(UserFile());
    Start();
    settings_test::ExpectOneLineForLostSaves([&] { SaveAll("1", "2", "3"); });
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "");
    EXPECT_TRUE(settings_test::IsFolder(Beside()));
    EXPECT_TRUE(settings_test::IsFolder(UserFile()));
}

}  // namespace
