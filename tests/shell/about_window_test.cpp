// The ways the About window closes, and what it keeps from the other windows meanwhile.

#include <functional>

#include "platform/form.h"
#include "platform/timer.h"
#include "shell/frm_version.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/window_probe.h"

namespace shell_test {
namespace {

class AboutWindowTest : public ShellTest {};

platform::Form* AboutWindow() {
    for (platform::Form* f : platform::LoadedForms()) {
        if (f->Name() == "frm_Version") {
            return f;
        }
    }
    return nullptr;
}

// Runs `step` once the About window is open and active: the keyboard focus has gone to its
// control by then.
void WhenAboutOpens(std::function<void(platform::Form&)> step) {
    probe::RunWhen(
        [] {
            const platform::Form* about = AboutWindow();
            return about && about->Visible() && probe::IsActive(about->hwnd());
        },
        [step = std::move(step)] {
            platform::Form* about = AboutWindow();
            ASSERT_NE(about, nullptr) << "no About window opened";
            step(*about);
        });
}

// Runs the About window with `step` inside it, then makes sure it is closed; true when the
// step closed it.
bool RunAbout(std::function<void(platform::Form&)> step) {
    bool closedBySelf = true;
    bool looked = false;
    WhenAboutOpens([&, step = std::move(step)](platform::Form& about) {
        step(about);
        probe::RunWhen({}, [&] {
            if (platform::Form* open = AboutWindow(); open && open->Visible()) {
                closedBySelf = false;
                probe::RequestClose(open->hwnd());
            }
            looked = true;
        });
    });
    shell::ShowAboutWindow();
    // Closed by the step, the window's loop has ended before the look: it comes now.
    EXPECT_TRUE(probe::WaitFor([&] { return looked; }, 3000));
    return closedBySelf;
}

TEST_F(AboutWindowTest, EscDoesNotCloseIt) {
    bool stillOpen = false;
    const bool closedBySelf = RunAbout([&](platform::Form& about) {
        probe::KeyClick(about.hwnd(), probe::Key::Escape);
        probe::KeyClick(about.hwnd(), probe::Key::Escape);
        stillOpen = about.Visible();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(closedBySelf);
}

TEST_F(AboutWindowTest, ClosesByEnterOkOrTheCloseBoxAndSavesNothing) {
    struct Way {
        const char* what;
        std::function<void(platform::Form&)> close;
    } const ways[] = {
        {"Enter on the focused OK button",
         [](platform::Form& about) {
             EXPECT_EQ(probe::FocusedControlText(), "OK");
             probe::KeyClick(about.hwnd(), probe::Key::Return);
         }},
        {"Enter (keypad) anywhere in the window",
         [](platform::Form& about) { probe::KeyClick(about.hwnd(), probe::Key::KeypadEnter); }},
        // OK lies at 205, 8 and is 53 x 23 pixels.
        {"a click on OK",
         [](platform::Form& about) {
             probe::Click(about.hwnd(), 231, 19, platform::vbLeftButton);
         }},
        {"the close box", [](platform::Form& about) { probe::RequestClose(about.hwnd()); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        const bool closedBySelf = RunAbout(way.close);
        EXPECT_TRUE(closedBySelf);
        for (const platform::Form* f : platform::LoadedForms()) {
            EXPECT_NE(f->Name(), "frm_Version") << "unloaded once closed";
        }
    }
    EXPECT_EQ(ends_, 0);
    EXPECT_FALSE(std::filesystem::exists(iniPath_));
}

TEST_F(AboutWindowTest, KeepsOtherWindowsFromInputButNotTheTimer) {
    MakeMainForm(1500, 1500, 20);
    int presses = 0;
    form1_->OnMouseDown = [&](int, int, int, int) { ++presses; };
    platform::Timer timer;
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.SetInterval(10);
    timer.SetEnabled(true);
    int ticksWhileOpen = -1;
    WhenAboutOpens([&](platform::Form& about) {
        const int before = ticks;
        probe::Click(form1_->hwnd(), 16, 16, platform::vbLeftButton);
        probe::RunWhen([&ticks, before] { return ticks - before >= 5; },
                       [&, before, window = about.hwnd()] {
                           ticksWhileOpen = ticks - before;
                           probe::KeyClick(window, probe::Key::Return);
                       });
    });
    shell::ShowAboutWindow();
    EXPECT_GT(ticksWhileOpen, 0);
    EXPECT_EQ(presses, 0) << "the main window takes no input while the About window is open";
    // Once it has closed, the main window takes presses again.
    probe::Click(form1_->hwnd(), 16, 16, platform::vbLeftButton);
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace shell_test
