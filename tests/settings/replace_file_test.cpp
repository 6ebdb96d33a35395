// Writes never leave a damaged file: not when the writer is killed, and not on the way to a
// file that cannot be read.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/profile/file_access.h"
#include "platform/profile/private_profile.h"
#include "platform/profile/profile_document.h"
#include "tests/settings/temp_folder.h"

namespace {

using settings_test::ReadFile;
using settings_test::TempFolder;
using settings_test::WriteFile;

// A writer process rewrites a file of a few hundred kilobytes in a loop, alternating two values,
// and is killed at random moments. Whatever moment the kill hits, the file on disk must be one of
// the three whole versions.
TEST(ReplaceFile, KilledWriterLeavesAWholeFile) {
    TempFolder folder;
    const std::string path = folder.File("kobanto.ini");
    const std::string padding(300 * 1024, 'p');
    const std::string a(2000, 'a');
    const std::string b(2000, 'b');
    const std::string initial = "; keep\r\n[Data]\r\nPAD=" + padding + "\r\nV=0\r\nZ=1\r\n";
    const std::string withA = platform::profile::WriteValue(initial, "Data", "V", a);
    const std::string withB = platform::profile::WriteValue(withA, "Data", "V", b);
    ASSERT_EQ(platform::profile::WriteValue(withB, "Data", "V", a), withA);
    WriteFile(path, initial);

    // The kills are spread over a few writes' time, as long as a write takes here: a write is
    // flushed to the disk, and a loaded machine (or a sanitizer build) makes that many times
    // slower than the usual 12 ms. Timed on a file of its own, so that this one starts unwritten.
    const std::string timed = folder.File("timed.ini");
    WriteFile(timed, initial);
    auto slowest = std::chrono::steady_clock::duration::zero();
    for (int write = 0; write < 3; ++write) {
        const auto start = std::chrono::steady_clock::now();
        platform::WritePrivateProfileStringA("Data", "V", a.c_str(), timed.c_str());
        slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
    }
    const auto spread = std::max<long long>(
        12000, 3 * std::chrono::duration_cast<std::chrono::microseconds>(slowest).count());
    std::mt19937 random(20240601);
    std::uniform_int_distribution<long long> delayUs(0, spread);
    int changed = 0;
    constexpr int kKills = 200;
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            [[maybe_unused]] const ssize_t sent = ::write(ready[1], "r", 1);
            for (unsigned i = 0;; ++i) {
                platform::WritePrivateProfileStringA("Data", "V", (i % 2 == 0 ? a : b).c_str(),
                                                     path.c_str());
            }
        }
        ::close(ready[1]);
        char signal = 0;
        const ssize_t started = ::read(ready[0], &signal, 1);
        ::close(ready[0]);
        if (started == 1) {
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        }
        // Killed before any check can fail, so that no writer outlives the test.
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_EQ(started, 1);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string now = ReadFile(path);
        ASSERT_TRUE(now == initial || now == withA || now == withB)
            << "kill " << kill << " left " << now.size() << " bytes";
        changed += now != initial;
    }
    // The kills did land while the writer was busy: most runs got at least one write done.
    EXPECT_GT(changed, kKills / 2);
}

// Writers in several processes each add to a counter of their own and to one they share, as many
// read-modify-write transactions: the lock keeps any of them from working on contents another
// one is about to replace, so no increment is lost, also while the file is first created.
TEST(ReplaceFile, ConcurrentTransactionsLoseNoUpdate) {
    TempFolder folder;
    const std::string path = folder.File("kobanto.ini");
    constexpr int kWriters = 3;
    constexpr int kIncrements = 60;
    const auto add = [&](const std::string& key) {
        return platform::profile::UpdateFile(path, [&](const platform::profile::FileBytes& file) {
            const auto value = platform::profile::ReadValue(file.bytes, "Data", key);
            const int next = (value ? std::stoi(*value) : 0) + 1;
            return platform::profile::WriteValue(file.bytes, "Data", key, std::to_string(next));
        });
    };
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool ok = true;
            for (int i = 0; i < kIncrements; ++i) {
                ok = add("OWN" + std::to_string(w)) && add("SHARED") && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        writers.push_back(child);
    }
    for (const pid_t child : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a transaction failed";
    }
    const std::string file = ReadFile(path);
    for (int w = 0; w < kWriters; ++w) {
        EXPECT_EQ(platform::profile::ReadValue(file, "Data", "OWN" + std::to_string(w)),
                  std::to_string(kIncrements));
    }
    EXPECT_EQ(platform::profile::ReadValue(file, "Data", "SHARED"),
              std::to_string(kWriters * kIncrements));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1) << "nothing beside the file";
}

TEST(ReplaceFile, KeepsPermissionsAndGivesNewFilesTheUsualOnes) {
    TempFolder folder;
    const std::string path = folder.File("kobanto.ini");
    WriteFile(path, "[Data]\r\nX=1\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(platform::WritePrivateProfileStringA("Data", "X", "2", path.c_str()));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    const mode_t oldMask = ::umask(027);
    const std::string fresh = folder.File("fresh.ini");
    const bool written = platform::WritePrivateProfileStringA("Data", "X", "1", fresh.c_str());
    ::umask(oldMask);
    ASSERT_TRUE(written);
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // Nothing is left behind beside the files.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 2);
}

TEST(ReplaceFile, FollowsASymbolicLink) {
    TempFolder folder;
    const std::string target = folder.File("real.ini");
    const std::string link = folder.File("kobanto.ini");
    WriteFile(target, "[Data]\r\nX=1\r\n");
    ASSERT_EQ(::symlink("real.ini", link.c_str()), 0);
    ASSERT_TRUE(platform::WritePrivateProfileStringA("Data", "X", "2", link.c_str()));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "[Data]\r\nX=2\r\n");
}

// A whole new file renamed into place is what keeps the settings whole through a kill, and it has
// an identity of its own: another hard link to the old file keeps the old contents, whole.
TEST(ReplaceFile, HardLinkKeepsTheOldFileWhole) {
    TempFolder folder;
    const std::string path = folder.File("kobanto.ini");
    const std::string other = folder.File("backup.ini");
    WriteFile(path, "[Data]\r\nX=1\r\n");
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    ASSERT_TRUE(platform::WritePrivateProfileStringA("Data", "X", "2", path.c_str()));
    EXPECT_EQ(ReadFile(path), "[Data]\r\nX=2\r\n");
    EXPECT_EQ(ReadFile(other), "[Data]\r\nX=1\r\n");
}

TEST(ReplaceFile, UnreadableFileIsNotWrittenOver) {
    TempFolder folder;
    const std::string path = folder.File("kobanto.ini");
    ASSERT_TRUE(std::filesystem::create_directory(path));  // unreadable as a file, even for root
    EXPECT_FALSE(platform::WritePrivateProfileStringA("Data", "X", "1", path.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    char buffer[8];
    EXPECT_EQ(platform::GetPrivateProfileStringA("Data", "X", "d", buffer, 8, path.c_str()), 1u);
    EXPECT_STREQ(buffer, "d");
}

TEST(ReplaceFile, MissingFolderFailsCleanly) {
    TempFolder folder;
    const std::string path = folder.File("no/such/kobanto.ini");
    EXPECT_FALSE(platform::WritePrivateProfileStringA("Data", "X", "1", path.c_str()));
    EXPECT_FALSE(std::filesystem::exists(folder.File("no")));
}

}  // namespace
