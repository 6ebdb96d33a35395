// Whatever the player has under the settings file's name on Windows, a save lands somewhere it
// is read back from and what was there is left whole: a folder, a read-only file, a file another
// program holds open, a file the user may not read, a hidden file, symbolic links with and
// without their target. A case the system cannot make (Wine has no access lists of its own and no
// symbolic links made through the Windows calls) is skipped with the reason found at run time.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "platform/win32/utf16.h"
#include "shell/settings.h"
#include "tests/settings/access_list_win32.h"
#include "tests/settings/hostile_settings.h"
#include "tests/settings/settings_text.h"
#include "tests/settings/temp_folder.h"

namespace {

using platform::win32::Utf16;
using settings_test::HostileSettings;
using settings_test::ReadUnmarked;
using settings_test::TempFolder;
using settings_test::WriteFile;

constexpr const char* kOld = "[Data]\r\nPOINT=9\r\n";

bool IsLink(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(Utf16(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Something under the name beside the executable that cannot take the save. `make` returns the
// reason it cannot be made on this system (empty when it is made) and may hold on to what keeps
// it that way; `intact` tells whether it is still what it was afterwards.
struct Obstacle {
    const char* name;
    std::function<std::string(const std::string& beside, const TempFolder& scratch,
                              std::shared_ptr<void>& keep)>
        make;
    std::function<bool(const std::string& beside)> intact;
    const char* readBefore;  // POINT as start-up reads it
};

std::ostream& operator<<(std::ostream& out, const Obstacle& o) {
    return out << o.name;
}

const Obstacle kObstacles[] = {
    {"Folder",
     [](const std::string& beside, const TempFolder&, std::shared_ptr<void>&) {
         return ::CreateDirectoryW(Utf16(beside).c_str(), nullptr) ? "" : "cannot make a folder";
     },
     settings_test::IsFolder, ""},
    {"ReadOnlyFile",
     [](const std::string& beside, const TempFolder&, std::shared_ptr<void>& keep) {
         WriteFile(beside, kOld);
         auto lock = std::make_shared<settings_test::WriteLock>(beside);
         const bool ok = lock->ok();
         keep = lock;
         return ok ? "" : "cannot set the read-only attribute";
     },
     [](const std::string& beside) { return ReadUnmarked(beside) == kOld; }, "9"},
    {"FileHeldOpenByAnotherProgram",
     [](const std::string& beside, const TempFolder&, std::shared_ptr<void>& keep) {
         WriteFile(beside, kOld);
         // As an editor or a backup program may hold it: no sharing at all.
         const HANDLE held = ::CreateFileW(Utf16(beside).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
         if (held == INVALID_HANDLE_VALUE) {
             return "cannot open the file";
         }
         keep = std::shared_ptr<void>(held, [](HANDLE h) { ::CloseHandle(h); });
         return "";
     },
     [](const std::string& beside) { return ReadUnmarked(beside) == kOld; }, ""},
    {"UnreadableFile",
     [](const std::string& beside, const TempFolder&, std::shared_ptr<void>&) {
         WriteFile(beside, kOld);
         // Only the system may touch it; the user may not even read it.
         if (!settings_test::SetAccessList(beside, "D:P(A;;FA;;;SY)")) {
             return std::string("SetNamedSecurityInfoW refused the access list");
         }
         const HANDLE file = ::CreateFileW(Utf16(beside).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
         if (file != INVALID_HANDLE_VALUE) {
             ::CloseHandle(file);
             return "the file still opens for reading with an access list that grants the user "
                    "nothing (reads back " +
                    settings_test::SecurityText(beside) +
                    "; Wine keeps permission bits only, and ignores them for root)";
         }
         return std::string();
     },
     [](const std::string& beside) {
         settings_test::SetAccessList(beside, "D:(A;;FA;;;USER)");
         return ReadUnmarked(beside) == kOld;
     },
     ""},
    {"LinkToAFolderNotThere",
     [](const std::string& beside, const TempFolder& scratch, std::shared_ptr<void>&) {
         // A stick or share that is not mounted.
         return settings_test::MakeSymbolicLink(beside, scratch.File("STICK\\kobanto.ini"), false)
                    ? ""
                    : "CreateSymbolicLinkW made no symbolic link here (Wine's reports success and "
                      "makes nothing)";
     },
     IsLink, ""},
};

class FailedSave : public HostileSettings, public testing::WithParamInterface<Obstacle> {};

TEST_P(FailedSave, GoesToTheUserFolderAndLeavesTheFileWhole) {
    TempFolder scratch;
    std::shared_ptr<void> keep;
    const std::string cannot = GetParam().make(Beside(), scratch, keep);
    if (!cannot.empty()) {
        GTEST_SKIP() << cannot;
    }
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), GetParam().readBefore);
    testing::internal::CaptureStderr();
    SaveAll("15", "30", "42");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const std::string expected = *GetParam().readBefore == '\0'
                                     ? std::string(settings_test::kTriple)
                                     : "[Data]\r\nPOINT=42\r\nX=15\r\nY=30\r\n";  // carried over
    EXPECT_EQ(ReadUnmarked(UserFile()), expected);
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "42");
    keep.reset();  // the other program lets go; the read-only attribute is taken off
    EXPECT_TRUE(GetParam().intact(Beside())) << "left as it was";
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "42") << "read back at the next start";
}

INSTANTIATE_TEST_SUITE_P(Obstacles, FailedSave, testing::ValuesIn(kObstacles),
                         [](const testing::TestParamInfo<Obstacle>& info) {
                             return std::string(info.param.name);
                         });

// A program that reads the file and shares it in every way (an editor showing it, a scanner)
// does not keep the save from landing in it.
TEST_F(HostileSettings, FileOpenForReadingInAnotherProgramStillTakesTheSave) {
    WriteFile(Beside(), kOld);
    const HANDLE reader = ::CreateFileW(Utf16(Beside()).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    Start();
    SaveAll("15", "30", "42");
    ::CloseHandle(reader);
    EXPECT_EQ(ReadUnmarked(Beside()), "[Data]\r\nPOINT=42\r\nX=15\r\nY=30\r\n");
    EXPECT_EQ(ReadUnmarked(UserFile()), "<missing>");
}

// What the user set on the file stays on it through a save: the new file takes the old one's
// place with its attributes.
TEST_F(HostileSettings, HiddenFileStaysHidden) {
    WriteFile(Beside(), kOld);
    const std::wstring wide = Utf16(Beside());
    ::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_HIDDEN);
    if (!(::GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_HIDDEN)) {
        GTEST_SKIP() << "the system keeps no hidden attribute on this file";
    }
    Start();
    SaveAll("15", "30", "42");
    EXPECT_EQ(ReadUnmarked(Beside()), "[Data]\r\nPOINT=42\r\nX=15\r\nY=30\r\n");
    EXPECT_TRUE(::GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

// Makes the folder the Unix side made as `name` the executable's; false, with the reason in
// `skip`, when there is none.
bool UseUnixFixture(std::string& exeFolder, const char* name, std::string& skip) {
    const std::optional<std::string> folder = settings_test::UnixFixture(name, skip);
    if (folder) {
        exeFolder = *folder;
    }
    return folder.has_value();
}

// An installed copy: one in a folder open to everybody, made on the Unix side.
TEST_F(HostileSettings, UnixFixtureInstalledCopyReadsTheFileBeside) {
    std::string skip;
    if (!UseUnixFixture(exeFolder_, "open", skip)) {
        GTEST_SKIP() << skip;
    }
    ExpectInstalledCopyReadsTheFileBeside();
    ::DeleteFileW(Utf16(Beside()).c_str());
}

// A link to a file in a folder that is there: the save goes through it, and the link stays.
TEST_F(HostileSettings, LinkIsWrittenThrough) {
    TempFolder stick;
    const std::string target = stick.File("kobanto.ini");
    WriteFile(target, kOld);
    if (!settings_test::MakeSymbolicLink(Beside(), target, false)) {
        GTEST_SKIP() << "CreateSymbolicLinkW made no symbolic link here (Wine's reports success "
                        "and makes nothing)";
    }
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "9");
    SaveAll("15", "30", "42");
    EXPECT_TRUE(IsLink(Beside()));
    EXPECT_EQ(ReadUnmarked(target), "[Data]\r\nPOINT=42\r\nX=15\r\nY=30\r\n");
    EXPECT_EQ(ReadUnmarked(UserFile()), "<missing>");
}

// A Unix symbolic link under the name, to a file in a folder that is there: Wine shows it as a
// plain file, and the save must still reach the file it leads to.
TEST_F(HostileSettings, UnixFixtureLinkIsWrittenThrough) {
    std::string skip;
    const std::optional<std::string> folder = settings_test::UnixFixture("linked", skip);
    std::string stickSkip;
    const std::optional<std::string> stick = settings_test::UnixFixture("stick", stickSkip);
    if (!folder || !stick) {
        GTEST_SKIP() << skip << stickSkip;
    }
    exeFolder_ = *folder;
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "9");
    SaveAll("15", "30", "42");
    EXPECT_EQ(ReadUnmarked(*stick + "\\kobanto.ini"), "[Data]\r\nPOINT=42\r\nX=15\r\nY=30\r\n");
    EXPECT_EQ(ReadUnmarked(UserFile()), "<missing>");
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "42");
}

// A Unix symbolic link into a folder that is not there (a stick not mounted): Wine shows no file
// at all under the name. The save must not put a file in the link's place (the script checks
// that the link is still there) and the values are read back from wherever they went.
TEST_F(HostileSettings, UnixFixtureLinkToAFolderNotThere) {
    std::string skip;
    if (!UseUnixFixture(exeFolder_, "dangling", skip)) {
        GTEST_SKIP() << skip;
    }
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "");
    SaveAll("15", "30", "42");
    EXPECT_EQ(ReadUnmarked(UserFile()), settings_test::kTriple);
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "42");
}

}  // namespace
