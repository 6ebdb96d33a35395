// A save whose new file another program opens the moment it is written (a virus scanner, the
// indexer, a sync client) still lands whole: in place when the other program lets go within
// moments, in the user's folder when it does not, and never at the cost of the only copy of the
// values. The other program is a process of its own (kobanto_hold_file).
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/profile/file_access.h"
#include "platform/win32/utf16.h"
#include "shell/settings.h"
#include "tests/settings/settings_text.h"
#include "tests/settings/temp_folder.h"

namespace {

using platform::win32::Utf16;
using settings_test::ReadUnmarked;
using settings_test::TempFolder;
using settings_test::WriteFile;

constexpr const char* kOld = "[Data]\r\nX=1\r\nY=2\r\nPOINT=9\r\n";
constexpr const char* kNew = "[Data]\r\nX=15\r\nY=30\r\nPOINT=42\r\n";

std::wstring HelperPath() {
    wchar_t self[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, length);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"kobanto_hold_file.exe";
}

// The helper process holding `path` for `milliseconds`; made once it says it holds the file.
class FileHolder {
  public:
    FileHolder(const std::string& path, int milliseconds, bool lock = false) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE readEnd = nullptr;
        HANDLE writeEnd = nullptr;
        if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
            return;
        }
        ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
        std::wstring command = L"\"" + HelperPath() + L"\" \"" + Utf16(path) + L"\" " +
                               std::to_wstring(milliseconds) + (lock ? L" lock" : L"");
        const bool started = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0,
                                              nullptr, nullptr, &startup, &process_);
        ::CloseHandle(writeEnd);
        char said[16] = {};
        DWORD got = 0;
        held_ = started && ::ReadFile(readEnd, said, sizeof said - 1, &got, nullptr) &&
                std::string(said, got).starts_with("held");
        ::CloseHandle(readEnd);
    }
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;
    ~FileHolder() { WaitUntilItLetsGo(); }

    bool held() const { return held_; }
    void WaitUntilItLetsGo() {
        if (process_.hProcess != nullptr) {
            ::WaitForSingleObject(process_.hProcess, 30000);
            ::CloseHandle(process_.hProcess);
            ::CloseHandle(process_.hThread);
            process_ = {};
        }
    }

  private:
    PROCESS_INFORMATION process_{};
    bool held_ = false;
};

// The new files of saves left beside the settings: those still being written and whole ones.
int LeftoversIn(const std::string& folder) {
    int count = 0;
    for (const char* kind : {"tmp", "new"}) {
        WIN32_FIND_DATAW found{};
        const HANDLE search =
            ::FindFirstFileW(Utf16(folder + "\\~kobanto.ini." + kind + "-*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            continue;
        }
        do {
            ++count;
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    return count;
}

class RenameRefused : public testing::Test {
  protected:
    void TearDown() override {
        platform::profile::SetNewFileWrittenHook(nullptr);
        shell::OverrideSettingsFolders(std::nullopt);
    }
    void Start() {
        shell::OverrideSettingsFolders(shell::SettingsFolders{exe_.path(), "kobanto", userFolder_});
        shell::PrepareSettings();
    }
    std::string Beside() const { return exe_.File("kobanto.ini"); }
    std::string UserFile() const { return userFolder_ + "\\kobanto.ini"; }

    TempFolder exe_;
    TempFolder home_;
    std::string userFolder_ = home_.File("Kobanto");
};

TEST_F(RenameRefused, NewFileHeldByAnotherProgram) {
    struct Case {
        const char* what;
        int holdMilliseconds;
        bool inPlace;  // else in the user's folder
    } const cases[] = {
        {"held for a moment", 200, true},
        {"held for long", 10000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(Beside(), kOld);
        ::DeleteFileW(Utf16(UserFile()).c_str());
        Start();
        std::unique_ptr<FileHolder> holder;
        platform::profile::SetNewFileWrittenHook([&](const std::string& newFile) {
            if (!holder) {  // the first new file only: the one beside the executable
                holder = std::make_unique<FileHolder>(newFile, c.holdMilliseconds);
            }
        });
        const auto start = std::chrono::steady_clock::now();
        shell::PutIniValues("Data", {{"X", "15"}, {"Y", "30"}, {"POINT", "42"}});
        const auto took = std::chrono::steady_clock::now() - start;
        platform::profile::SetNewFileWrittenHook(nullptr);
        ASSERT_TRUE(holder && holder->held()) << "the helper could not open the new file";
        EXPECT_LT(took, std::chrono::seconds(2)) << "the save waits on the other program";
        EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "42");
        EXPECT_EQ(ReadUnmarked(Beside()), c.inPlace ? kNew : kOld);
        EXPECT_EQ(ReadUnmarked(UserFile()), c.inPlace ? "<missing>" : kNew);
        holder->WaitUntilItLetsGo();
        Start();
        EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "42") << "read back at the next start";
        EXPECT_EQ(LeftoversIn(exe_.path()), 0) << "the new file is left beside the settings";
    }
}

// A copy of the game that hangs in the middle of a save holds the lock file for as long as it
// lives: a save gives up on the file within moments, as on any file it cannot write, and the
// values go to the user's folder.
TEST_F(RenameRefused, LockHeldByAHungCopyIsGivenUpOn) {
    WriteFile(Beside(), kOld);
    Start();
    FileHolder holder(exe_.File("~kobanto.ini.lock"), 3000, true);
    ASSERT_TRUE(holder.held()) << "the helper could not lock the lock file";
    auto save = std::async(std::launch::async, [] {
        const auto start = std::chrono::steady_clock::now();
        shell::PutIniValues("Data", {{"X", "15"}, {"Y", "30"}, {"POINT", "42"}});
        return std::chrono::steady_clock::now() - start;
    });
    if (save.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the save waits for the hung copy";
        holder.WaitUntilItLetsGo();
        save.wait();
        return;
    }
    EXPECT_LT(save.get(), std::chrono::seconds(2));
    EXPECT_EQ(ReadUnmarked(Beside()), kOld);
    EXPECT_EQ(ReadUnmarked(UserFile()), kNew);
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "42");
    // During play a held file is not waited for: the values are put off, nothing is written.
    EXPECT_EQ(shell::StoreIniValues("Data", {{"POINT", "43"}}, std::chrono::milliseconds(0), true),
              shell::SaveOutcome::kBusy);
    EXPECT_EQ(ReadUnmarked(UserFile()), kNew);
}

// Writers take turns on the lock file, and the last one to let go removes it: nothing is left
// beside the settings once no writer is at work. Writers on threads of their own, each with its
// own handle, are kept apart as processes are.
TEST_F(RenameRefused, WritersTakeTurnsAndLeaveNoLockFile) {
    const std::string counter = exe_.File("kobanto.ini");
    WriteFile(counter, "[Data]\r\nN=0\r\n");
    constexpr int kWriters = 4;
    constexpr int kEach = 25;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                platform::profile::UpdateFile(counter, [](const platform::profile::FileBytes& f) {
                    const std::size_t at = f.bytes.find("N=") + 2;
                    const int n = std::stoi(f.bytes.substr(at));
                    return std::optional<std::string>("[Data]\r\nN=" + std::to_string(n + 1) +
                                                      "\r\n");
                });
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(settings_test::ReadFile(counter),
              "[Data]\r\nN=" + std::to_string(kWriters * kEach) + "\r\n");
    EXPECT_EQ(::GetFileAttributesW(Utf16(exe_.File("~kobanto.ini.lock")).c_str()),
              INVALID_FILE_ATTRIBUTES)
        << "the lock file is left beside the settings";
}

// What a save leaves when the old file was moved away and the new one could not take its name
// (ReplaceFileW's errors 1176 and 1177, or a kill inside Wine's ReplaceFileW): no file under the
// name, the new values whole under a name of their own. The next start puts them in place. A new
// file killed while it was written may be cut short anywhere: even with no file under the name
// (the user removed it since) it is only removed.
TEST_F(RenameRefused, OnlyAWholeNewFileIsPutInPlaceAtTheNextStart) {
    struct Case {
        const char* leftover;
        const char* contents;
        const char* settingsAfter;  // the settings file after the next start
        const char* point;
    } const cases[] = {
        {"~kobanto.ini.new-4242-0", kNew, kNew, "42"},
        {"~kobanto.ini.tmp-4242-0", "[Data]\r\nX=15\r\nY=3", "<missing>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftover);
        ::DeleteFileW(Utf16(Beside()).c_str());
        WriteFile(exe_.File(c.leftover), c.contents);
        Start();
        EXPECT_EQ(shell::GetIniValue("Data", "POINT"), c.point);
        EXPECT_EQ(ReadUnmarked(Beside()), c.settingsAfter);
        EXPECT_EQ(LeftoversIn(exe_.path()), 0);
    }
}

// Beside a file that is there, a leftover is only what a killed writer left: removed, and the
// file is what it was.
TEST_F(RenameRefused, LeftoverBesideAFileIsRemoved) {
    WriteFile(Beside(), kOld);
    WriteFile(exe_.File("~kobanto.ini.tmp-4242-0"), kNew);
    Start();
    EXPECT_EQ(shell::GetIniValue("Data", "POINT"), "9");
    EXPECT_EQ(LeftoversIn(exe_.path()), 0);
}

}  // namespace
