// The closing sequence: what it writes, how often, and that it ends the program, for each way
// the program can be asked to end.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include "platform/form.h"
#include "shell/closing.h"
#include "shell/frm_menu.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/window_probe.h"

namespace shell_test {
namespace {

bool MenuOpen() {
    return probe::OpenMenu().has_value();
}

// Chooses the item named `name` inside the popup menu's loop once it is open.
void WhenMenuOpensChoose(const char* name) {
    probe::RunWhen(MenuOpen, [name] {
        const std::optional<probe::ShownMenu> menu = probe::OpenMenu();
        ASSERT_TRUE(menu.has_value()) << "no popup menu open";
        for (std::size_t i = 0; i < menu->items.size(); ++i) {
            if (menu->items[i].name == name) {
                probe::ClickMenuItem(static_cast<int>(i));
                return;
            }
        }
        ADD_FAILURE() << name;
        probe::DismissMenu();
    });
}

// Opens the menu once and dismisses it, which leaves the menu host loaded.
void LoadMenuHost() {
    probe::RunWhen(MenuOpen, [] {
        ASSERT_TRUE(MenuOpen()) << "no popup menu open";
        probe::DismissMenu();
    });
    shell::ShowPopupMenu();
    ASSERT_TRUE(shell::MenuHostLoaded());
}

struct EndCase {
    const char* what;
    bool menuLoaded;
    std::function<void(platform::Form&)> request;
    int sequences;  // closing sequences run, each writing the three values
};

// The lock of a settings file held as a copy of the game that hangs in the middle of a save holds
// it: another handle of the lock file (Windows) or of the file itself (flock), which the system
// keeps apart from the program's own as it keeps two processes apart.
class HeldSettingsLock {
  public:
    explicit HeldSettingsLock(const std::filesystem::path& settings) {
#ifdef _WIN32
        const std::filesystem::path lock = settings.parent_path() / "~kobanto.ini.lock";
        handle_ = ::CreateFileW(lock.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        OVERLAPPED at{};
        held_ = handle_ != INVALID_HANDLE_VALUE &&
                ::LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at);
#else
        fd_ = ::open(settings.c_str(), O_RDONLY | O_CLOEXEC);
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
#endif
    }
    HeldSettingsLock(const HeldSettingsLock&) = delete;
    HeldSettingsLock& operator=(const HeldSettingsLock&) = delete;
    ~HeldSettingsLock() {
#ifdef _WIN32
        if (handle_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle_);
        }
#else
        if (fd_ >= 0) {
            ::close(fd_);
        }
#endif
    }
    bool held() const {
        return held_;
    }

  private:
#ifdef _WIN32
    HANDLE handle_ = INVALID_HANDLE_VALUE;
#else
    int fd_ = -1;
#endif
    bool held_ = false;
};

class ClosingSequence : public ShellTest {};

TEST_F(ClosingSequence, EveryEndWritesPositionAndPointsAndEnds) {
    const EndCase cases[] = {
        // frmMenu's sequence, then Form1's nested in it: every value written twice.
        {"Exit from the menu", false,
         [](platform::Form&) {
             WhenMenuOpensChoose("mend");
             shell::ShowPopupMenu();
         },
         2},
        // A close request from the window system, before the menu was ever opened: one write.
        {"close request, menu never opened", false,
         [](platform::Form& form) { probe::RequestClose(form.hwnd()); }, 1},
        // The same after a right press loaded the menu host: its sequence nests in Form1's.
        {"close request, menu loaded", true,
         [](platform::Form& form) { probe::RequestClose(form.hwnd()); }, 2},
        // The game over closes Form1 from the game's own code.
        {"Form1 closed by the game", false, [](platform::Form& form) { form.Close(); }, 1},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(iniPath_);
        ends_ = 0;
        MakeMainForm(1200, 3000, 37);
        if (c.menuLoaded) {
            LoadMenuHost();
        }
        writes_.clear();
        EXPECT_THROW(c.request(*form1_), ProgramEnded);
        EXPECT_EQ(ends_, 1) << "the program ends once, and nothing runs after it";
        std::vector<std::string> expected;
        for (int i = 0; i < c.sequences; ++i) {
            expected.push_back("X=1200 Y=3000 POINT=37");  // one transaction
        }
        EXPECT_EQ(writes_, expected);
        const SettingsFile file = ReadSettings(iniPath_);
        EXPECT_EQ(file.keyOrder, "X,Y,POINT,");
        EXPECT_EQ(file.values.at("X"), "1200");
        EXPECT_EQ(file.values.at("Y"), "3000");
        EXPECT_EQ(file.values.at("POINT"), "37");
        shell::DiscardMenuHost();
        form1_.reset();
    }
}

TEST_F(ClosingSequence, NestedSequencesWriteTheSameTextsTwice) {
    MakeMainForm(1500, 450, 12);
    // Form1's sequence runs inside frmMenu's: look at what the outer one left on disk first.
    SettingsFile outer;
    form1_->OnQueryUnload = [&] {
        outer = ReadSettings(iniPath_);
        std::filesystem::remove(iniPath_);
        shell::SaveAndExit("Form1");
    };
    WhenMenuOpensChoose("mend");
    EXPECT_THROW(shell::ShowPopupMenu(), ProgramEnded);
    const SettingsFile inner = ReadSettings(iniPath_);
    ASSERT_TRUE(outer.exists);
    ASSERT_TRUE(inner.exists);
    EXPECT_EQ(outer.values, inner.values);
    EXPECT_EQ(inner.values.at("X"), "1500");
    EXPECT_EQ(inner.values.at("Y"), "450");
    EXPECT_EQ(inner.values.at("POINT"), "12");
}

TEST_F(ClosingSequence, WindowOffTheTopLeftSavesNegativePositions) {
    struct Case {
        int left, top;
        const char* x;
        const char* y;
        std::int32_t points;
        const char* point;
    } const cases[] = {
        {-300, 450, "-300", "450", 5, "5"},
        {600, -45, "600", "-45", 20, "20"},
        {-15, -480, "-15", "-480", 0, "0"},  // the game over saves 0 points
        {0, 0, "0", "0", -3, "-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x + std::string(",") + c.y);
        MakeMainForm(c.left, c.top, c.points);
        EXPECT_THROW(form1_->Close(), ProgramEnded);
        const SettingsFile file = ReadSettings(iniPath_);
        EXPECT_EQ(file.values.at("X"), c.x);
        EXPECT_EQ(file.values.at("Y"), c.y);
        EXPECT_EQ(file.values.at("POINT"), c.point);
        form1_.reset();
    }
}

TEST_F(ClosingSequence, ClosesEveryOtherWindowAndNoneAfterTheEnd) {
    MakeMainForm(1200, 1200, 20);
    platform::Form other("frm_Other");
    int otherCloses = 0;
    other.OnQueryUnload = [&] { ++otherCloses; };
    platform::Form another("frm_Another");
    EXPECT_THROW(form1_->Close(), ProgramEnded);
    EXPECT_EQ(otherCloses, 1);
    EXPECT_FALSE(other.Loaded());
    EXPECT_FALSE(another.Loaded());
}

TEST_F(ClosingSequence, UnloadOtherFormsSparesTheNamedWindowAndMatchesCase) {
    platform::Form keep("Keep");
    platform::Form lower("keep");
    int keepCloses = 0;
    keep.OnQueryUnload = [&] { ++keepCloses; };
    shell::UnloadOtherForms("Keep");
    EXPECT_TRUE(keep.Loaded());
    EXPECT_EQ(keepCloses, 0);
    EXPECT_FALSE(lower.Loaded());
}

TEST_F(ClosingSequence, ADragIsStoredOnceItComesToRest) {
    MakeMainForm(1500, 3000, 7);
    writes_.clear();
    // The steps of a drag, quicker than the rest that ends it: one save, where the window stopped.
    shell::NoteUserMoveStarting();
    for (const int left : {1800, 2100, 2400}) {
        form1_->Move(left, 3300);
        probe::HandlePendingEvents();
    }
    EXPECT_TRUE(probe::WaitFor([&] { return !writes_.empty(); }, 5000)) << "never stored";
    probe::Pause(400);
    EXPECT_EQ(writes_, std::vector<std::string>{"X=2400 Y=3300"});
    EXPECT_EQ(ReadSettings(iniPath_).keyOrder, "X,Y,");

    // Dragged back where it is stored: nothing to store. Dragged again and the program ends
    // before the move came to rest: the end stores it.
    writes_.clear();
    shell::NoteUserMoveStarting();
    form1_->Move(2400, 3300);
    probe::Pause(400);
    EXPECT_TRUE(writes_.empty());
    shell::NoteUserMoveStarting();
    form1_->Move(600, 900);
    probe::HandlePendingEvents();
    shell::StorePendingValues();
    shell::StorePendingValues();
    EXPECT_EQ(writes_, std::vector<std::string>{"X=600 Y=900"});
    EXPECT_EQ(ReadSettings(iniPath_).values.at("X"), "600");
}

// The points of a settled round are the first save of a run without a settings file: the file it
// makes holds the three values in their order, the position where the window stands.
TEST_F(ClosingSequence, PointsStoredFirstMakeAFileInTheOrderXYPoint) {
    std::filesystem::remove(iniPath_);
    MakeMainForm(1500, 3000, 19);
    writes_.clear();
    shell::StorePoints(18);
    EXPECT_EQ(writes_, std::vector<std::string>{"X=1500 Y=3000 POINT=18"});
    const SettingsFile file = ReadSettings(iniPath_);
    EXPECT_EQ(file.keyOrder, "X,Y,POINT,");
    EXPECT_EQ(file.values.at("POINT"), "18");
}

// A window system that puts the window somewhere of its own (a compositor that places every new
// window itself) has not moved the player's table: neither the rest nor the end stores that place.
TEST_F(ClosingSequence, MovesThatAreNoDragAreNotKept) {
    struct Case {
        const char* what;
        bool dragFirst;  // the user drags the window to (2400, 3300) before the window system
        const char* kept;
    } const cases[] = {
        {"placed elsewhere at start", false, "X=1500 Y=3000 POINT=7"},
        {"moved after a drag", true, "X=2400 Y=3300 POINT=7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(iniPath_);
        MakeMainForm(1500, 3000, 7);
        if (c.dragFirst) {
            shell::NoteUserMoveStarting();
            form1_->Move(2400, 3300);
            EXPECT_TRUE(probe::WaitFor([&] { return !writes_.empty(); }, 5000));
            probe::Pause(400);  // the drag is over once the window has come to rest
        }
        writes_.clear();
        form1_->Move(480, 480);
        probe::Pause(400);
        EXPECT_EQ(writes_, std::vector<std::string>{});
        EXPECT_THROW(form1_->Close(), ProgramEnded);
        EXPECT_EQ(writes_, std::vector<std::string>{c.kept});
        form1_.reset();
    }
}

// The points of a settled round while a hung copy holds the settings file: the window does not
// wait for the file (the table would freeze for as long as the other copy hangs); the save is put
// off, and made as soon as the file is free.
TEST_F(ClosingSequence, SaveDuringPlayNeverWaitsForAHeldFile) {
    MakeMainForm(1500, 3000, 20);
    shell::StorePoints(20);
    ASSERT_EQ(ReadSettings(iniPath_).values.at("POINT"), "20");
    shell::SetIniWriter(nullptr);  // the real saves, put off and tried again
    {
        HeldSettingsLock hung(iniPath_);
        ASSERT_TRUE(hung.held());
        const auto start = std::chrono::steady_clock::now();
        shell::StorePoints(19);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500))
            << "the window waits for the file";
        probe::Pause(300);
        EXPECT_EQ(ReadSettings(iniPath_).values.at("POINT"), "20") << "put off while held";
    }
    EXPECT_TRUE(
        probe::WaitFor([&] { return ReadSettings(iniPath_).values.at("POINT") == "19"; }, 3000))
        << "not stored once the file was free";
}

}  // namespace
}  // namespace shell_test
