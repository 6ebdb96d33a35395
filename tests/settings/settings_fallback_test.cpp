// Whatever the player has under the settings file's name, a save lands somewhere it is read back
// from, and start-up never waits on it: links dangling or not, FIFOs, folders, write-only files,
// unwritable folders, a full disk, and values saved in the fallback while the executable's folder
// could not be written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <string>

#include "platform/profile/file_access.h"
#include "shell/settings.h"
#include "tests/settings/settings_text.h"
#include "tests/settings/temp_folder.h"

namespace {

using settings_test::ReadFile;
using settings_test::ReadUnmarked;
using settings_test::TempFolder;
using settings_test::WriteFile;
using settings_test::WriteLock;

constexpr const char* kTriple = "[Data]\r\nX=15\r\nY=30\r\nPOINT=42\r\n";

// Sets the file's modification time that many seconds into the past.
void Age(const std::string& path, int seconds) {
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    const struct timespec times[2] = {info.st_atim, {info.st_mtim.tv_sec - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class HostileSettings : public testing::Test {
  protected:
    void TearDown() override { shell::OverrideSettingsFolders(std::nullopt); }

    // A new start of the game with its executable in exe_.
    void Start() {
        shell::OverrideSettingsFolders(shell::SettingsFolders{exeFolder_, "kobanto", userFolder_});
        shell::PrepareSettings();
    }

    void SaveAll(const std::string& x, const std::string& y, const std::string& points) {
        shell::PutIniValues("Data", {{"X", x}, {"Y", y}, {"POINT", points}});
    }

    std::string Beside() const { return exeFolder_ + "/kobanto.ini"; }
    std::string UserFile() const { return userFolder_ + "/kobanto.ini"; }

    TempFolder exe_;
    std::string exeFolder_ = exe_.path();
    TempFolder home_;
    // Not there yet: the first save that needs it makes it.
    std::string userFolder_ = home_.File(".config/kobanto");
};

TEST_F(HostileSettings, DanglingLinkIsWrittenThroughWhenItsFolderExists) {
    TempFolder stick;
    const std::string target = stick.File("kobanto.ini");
    ASSERT_EQ(::symlink(target.c_str(), Beside().c_str()), 0);
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "");
    SaveAll("15", "30", "42");
    EXPECT_TRUE(std::filesystem::is_symlink(Beside()));
    EXPECT_EQ(ReadUnmarked(target), kTriple);
    EXPECT_EQ(ReadUnmarked(UserFile()), "<missing>");
}

TEST_F(HostileSettings, LinkToAStickNotMountedIsLeftAloneAndReadAgainLater) {
    TempFolder media;
    const std::string stickFolder = media.File("STICK");
    const std::string target = stickFolder + "/kobanto.ini";
    ASSERT_EQ(::symlink(target.c_str(), Beside().c_str()), 0);
    Start();
    testing::internal::CaptureStderr();
    SaveAll("15", "30", "42");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(std::filesystem::read_symlink(Beside()), target) << "the link stays as it was";
    EXPECT_FALSE(std::filesystem::exists(stickFolder));
    EXPECT_EQ(ReadUnmarked(UserFile()), kTriple);

    // The stick comes back with what it held from before: the values written last win, and the
    // next save brings the stick's file up to date.
    std::filesystem::create_directory(stickFolder);
    WriteFile(target, "[Data]\r\nX=1\r\nY=2\r\nPOINT=57\r\n");
    Age(target, 60);
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "42");
    shell::PutIniValues("Data", {{"POINT", "43"}});
    EXPECT_EQ(ReadUnmarked(target), "[Data]\r\nX=15\r\nY=30\r\nPOINT=43\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(Beside()));
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "43");
}

TEST_F(HostileSettings, ValuesSavedInTheFallbackAreNotDropped) {
    WriteFile(Beside(), "; mine\r\n[Data]\r\nX=1\r\nY=2\r\nPOINT=57\r\n[Other]\r\nK=v\r\n");
    Age(Beside(), 60);
    {
        WriteLock lock(exe_.path());
        if (!lock.ok()) {
            GTEST_SKIP() << "cannot make a folder refuse writes here";
        }
        Start();
        EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "57");
        shell::PutIniValues("Data", {{"POINT", "54"}});
    }
    const std::string carried = "; mine\r\n[Data]\r\nX=1\r\nY=2\r\nPOINT=54\r\n[Other]\r\nK=v\r\n";
    EXPECT_EQ(ReadUnmarked(UserFile()), carried) << "the fallback starts from the file beside";

    // The folder takes writes again: the fallback, written last, is what the next start reads,
    // and the next save brings the file beside the executable up to date from it.
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "54");
    shell::PutIniValues("Data", {{"X", "150"}, {"Y", "300"}});
    const std::string both = "; mine\r\n[Data]\r\nX=150\r\nY=300\r\nPOINT=54\r\n[Other]\r\nK=v\r\n";
    EXPECT_EQ(ReadUnmarked(Beside()), both);
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "54");
    EXPECT_EQ(shell::CurrentSettingsPath(), Beside());
}

// A file that holds no values does not win, however late it was written: an empty one (what a
// writer killed while claiming a new file's name may leave elsewhere), or one with the section
// and nothing in it. The next save brings it up to date, keeping what it holds.
TEST_F(HostileSettings, FileWithoutValuesNeverWinsOverOneWithValues) {
    for (const std::string empty : {"", "[Data]\r\n", "; mine\r\n[Data]\r\nX=\r\n"}) {
        SCOPED_TRACE(empty);
        std::filesystem::create_directories(userFolder_);
        WriteFile(Beside(), "[Data]\r\nX=15\r\nY=30\r\nPOINT=57\r\n");
        Age(Beside(), 60);
        WriteFile(UserFile(), empty);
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
}

// The latest save wins whatever the clocks say: a file beside the executable dated ahead (a clock
// that was wrong, a copy that kept file times) loses to a later save in the user's folder, and is
// brought up to date by the next save, its own lines kept.
TEST_F(HostileSettings, LaterSaveWinsOverAFileDatedAhead) {
    WriteFile(Beside(), "; mine\r\n[Data]\r\nX=1\r\nY=2\r\nPOINT=50\r\n");
    Start();
    SaveAll("15", "30", "57");
    {
        WriteLock lock(exe_.path());
        if (!lock.ok()) {
            GTEST_SKIP() << "cannot make a folder refuse writes here";
        }
        Start();
        shell::PutIniValues("Data", {{"POINT", "80"}});
    }
    EXPECT_EQ(ReadUnmarked(UserFile()), "; mine\r\n[Data]\r\nX=15\r\nY=30\r\nPOINT=80\r\n");
    Age(Beside(), -2 * 3600);
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "80");
    SaveAll("15", "30", "81");
    EXPECT_EQ(ReadUnmarked(Beside()), "; mine\r\n[Data]\r\nX=15\r\nY=30\r\nPOINT=81\r\n");
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "81");
}

// A file whose values another program changed after our save (an editor, an older copy of the
// game, which keeps the mark as it is) is judged by its time, as one no save of ours wrote.
TEST_F(HostileSettings, FileChangedByAnotherProgramIsJudgedByItsTime) {
    Start();
    SaveAll("15", "30", "57");
    std::filesystem::create_directories(userFolder_);
    WriteFile(UserFile(), "[Data]\r\nX=15\r\nY=30\r\nPOINT=99\r\n");  // no mark: older
    Age(UserFile(), 60);
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "57");
    // An older copy writes 70 beside the executable, leaving our mark of 57 in place.
    const std::string marked = ReadFile(Beside());
    const std::size_t at = marked.find("POINT=57");
    ASSERT_NE(at, std::string::npos);
    WriteFile(Beside(), marked.substr(0, at) + "POINT=70" + marked.substr(at + 8));
    Age(Beside(), 120);
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "99") << "the user file was written last";
}

// An installed copy (in a folder others may write into) never writes beside itself, but reads
// what lies there: the player's total from before goes to the user's file at the next save,
// unless the user's file holds a later save.
TEST_F(HostileSettings, InstalledCopyReadsTheFileBesideAndCarriesItOver) {
    WriteFile(Beside(), "[Data]\r\nX=15\r\nY=30\r\nPOINT=57\r\n");
    ASSERT_EQ(::chmod(exe_.path().c_str(), 0777), 0);
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "57");
    shell::PutIniValues("Data", {{"POINT", "58"}});
    EXPECT_EQ(ReadUnmarked(UserFile()), "[Data]\r\nX=15\r\nY=30\r\nPOINT=58\r\n");
    EXPECT_EQ(ReadUnmarked(Beside()), "[Data]\r\nX=15\r\nY=30\r\nPOINT=57\r\n") << "not written";
    Age(UserFile(), 60);
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "58") << "the later save, though older";
    ::chmod(exe_.path().c_str(), 0700);
}

// A copy of the game that hangs in the middle of a save holds the file's lock for as long as it
// lives (here another open description of the file, which flock keeps apart as it keeps two
// processes apart): the closing save gives up on the file within moments, as on any file it
// cannot write, and a save during play does not wait at all but is put off.
TEST_F(HostileSettings, LockHeldByAHungCopyIsGivenUpOn) {
    WriteFile(Beside(), kTriple);
    const int hung = ::open(Beside().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(hung, 0);
    ASSERT_EQ(::flock(hung, LOCK_EX | LOCK_NB), 0);
    Start();
    EXPECT_EQ(shell::StoreIniValues("Data", {{"POINT", "41"}}, std::chrono::milliseconds(0), true),
              shell::SaveOutcome::kBusy);
    EXPECT_EQ(ReadUnmarked(UserFile()), "<missing>") << "put off, not stored";
    const auto start = std::chrono::steady_clock::now();
    SaveAll("15", "30", "43");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ::close(hung);
    EXPECT_EQ(ReadUnmarked(Beside()), kTriple);
    EXPECT_EQ(ReadUnmarked(UserFile()), "[Data]\r\nX=15\r\nY=30\r\nPOINT=43\r\n");
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "43") << "read back at the next start";
}

// A copy in a folder someone else owns is an installed one, whatever it may write: its settings
// go to the user's folder, and nothing is created in its own folder, not even for a moment.
TEST_F(HostileSettings, InstalledCopyLeavesItsFolderAlone) {
    if (::geteuid() != 0 || ::chown(exe_.path().c_str(), 65534, 65534) != 0) {
        GTEST_SKIP() << "needs root, to give the folder to another user";
    }
    struct stat before {};
    ASSERT_EQ(::stat(exe_.path().c_str(), &before), 0);
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "X"), "");
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "");
    SaveAll("15", "30", "42");
    EXPECT_EQ(ReadUnmarked(UserFile()), kTriple);
    EXPECT_EQ(ReadUnmarked(Beside()), "<missing>");
    struct stat after {};
    ASSERT_EQ(::stat(exe_.path().c_str(), &after), 0);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << "a file was made and removed there";
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << "a file was made and removed there";
    struct stat folder {};
    ASSERT_EQ(::stat(userFolder_.c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u) << "the new user folder is the user's alone";
}

// Each case puts something under the name beside the executable that cannot take the save;
// `check` tells whether it is still what it was afterwards.
struct Obstacle {
    const char* name;
    std::function<bool(const std::string& beside, const TempFolder& scratch,
                       std::unique_ptr<WriteLock>& lock)>
        make;
    std::function<bool(const std::string& beside)> check;
};

bool IsFifo(const std::string& path) {
    return std::filesystem::is_fifo(path);
}

TEST_F(HostileSettings, FailedSaveGoesToTheUserFolder) {
    const bool root = ::geteuid() == 0;
    const Obstacle obstacles[] = {
        {"folder",
         [](const std::string& beside, const TempFolder&, std::unique_ptr<WriteLock>&) {
             return std::filesystem::create_directory(beside);
         },
         [](const std::string& beside) { return std::filesystem::is_directory(beside); }},
        {"FIFO",
         [](const std::string& beside, const TempFolder&, std::unique_ptr<WriteLock>&) {
             return ::mkfifo(beside.c_str(), 0600) == 0;
         },
         IsFifo},
        {"write-only file",
         [root](const std::string& beside, const TempFolder&, std::unique_ptr<WriteLock>&) {
             WriteFile(beside, "[Data]\r\nPOINT=9\r\n");
             return !root && ::chmod(beside.c_str(), 0200) == 0;  // root reads it all the same
         },
         [](const std::string& beside) {
             ::chmod(beside.c_str(), 0600);
             return ReadUnmarked(beside) == "[Data]\r\nPOINT=9\r\n";
         }},
        {"link into an unwritable folder",
         [](const std::string& beside, const TempFolder& scratch,
            std::unique_ptr<WriteLock>& lock) {
             lock = std::make_unique<WriteLock>(scratch.path());
             return ::symlink(scratch.File("kobanto.ini").c_str(), beside.c_str()) == 0 &&
                    lock->ok();
         },
         [](const std::string& beside) { return std::filesystem::is_symlink(beside); }},
    };
    for (const Obstacle& o : obstacles) {
        SCOPED_TRACE(o.name);
        TempFolder exe;
        TempFolder scratch;
        exeFolder_ = exe.path();
        std::filesystem::remove_all(userFolder_);
        std::unique_ptr<WriteLock> lock;
        if (!o.make(Beside(), scratch, lock)) {
            std::cout << "[ SKIPPED  ] " << o.name << ": cannot be made here\n";
            continue;
        }
        Start();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "");
        testing::internal::CaptureStderr();
        SaveAll("15", "30", "42");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        EXPECT_EQ(ReadUnmarked(UserFile()), kTriple);
        EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "42");
        EXPECT_TRUE(o.check(Beside())) << "left as it was";
        Start();
        EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "42") << "read back at the next start";
    }
}

// A small file system of its own, filled up: needs the right to mount (root in CI).
TEST_F(HostileSettings, FullDiskSavesToTheUserFolder) {
    const std::string mountPoint = exe_.File("disk");
    std::filesystem::create_directory(mountPoint);
    // A folder of the user's own (a new tmpfs is open to everyone for writing, 1777, like /tmp).
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=16k,mode=0755") != 0) {
        GTEST_SKIP() << "cannot mount a small file system here";
    }
    struct Unmount {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{mountPoint};
    const std::string old = "[Data]\r\nX=1\r\nY=2\r\nPOINT=57\r\n";
    WriteFile(mountPoint + "/kobanto.ini", old);
    {
        std::ofstream filler(mountPoint + "/filler", std::ios::binary);
        filler << std::string(64 * 1024, 'f');  // stops where the disk is full
    }
    shell::OverrideSettingsFolders(shell::SettingsFolders{mountPoint, "kobanto", userFolder_});
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "57");
    testing::internal::CaptureStderr();
    SaveAll("15", "30", "42");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ReadUnmarked(mountPoint + "/kobanto.ini"), old) << "the old file is whole";
    EXPECT_EQ(ReadUnmarked(UserFile()), kTriple);
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "42");
}

// A FIFO, or a link to a device, under the name: start-up reads nothing and goes on at once.
TEST_F(HostileSettings, StartUpNeverWaitsOnAFifoOrDevice) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "device");
        std::filesystem::remove(Beside());
        if (fifo) {
            ASSERT_EQ(::mkfifo(Beside().c_str(), 0600), 0);
        } else {
            ASSERT_EQ(::symlink("/dev/zero", Beside().c_str()), 0);
        }
        Start();
        auto read = std::async(std::launch::async, [] { return shell::GetIniValue("Data", "X"); });
        if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Let the reader go, so that the test ends.
            const int writer = ::open(Beside().c_str(), O_WRONLY | O_NONBLOCK);
            ADD_FAILURE() << "start-up waits on the file";
            read.wait();
            ::close(writer);
            continue;
        }
        EXPECT_EQ(read.get(), "");
    }
}

}  // namespace
