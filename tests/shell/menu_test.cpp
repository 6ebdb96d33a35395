// The popup menu of the hidden menu host: its items, where it opens, and what choosing does.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/timer.h"
#include "shell/frm_menu.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/window_probe.h"

namespace shell_test {
namespace {

class PopupMenuTest : public ShellTest {};

bool MenuOpen() {
    return probe::OpenMenu().has_value();
}

// The index of the item named `name` in the open menu; -1 when there is none.
int ItemNamed(const char* name) {
    const std::optional<probe::ShownMenu> menu = probe::OpenMenu();
    for (std::size_t i = 0; menu && i < menu->items.size(); ++i) {
        if (menu->items[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

platform::Form* LoadedForm(const char* name) {
    for (platform::Form* f : platform::LoadedForms()) {
        if (f->Name() == name) {
            return f;
        }
    }
    return nullptr;
}

bool FormLoaded(const char* name) {
    return LoadedForm(name) != nullptr;
}

TEST_F(PopupMenuTest, HostIsLoadedHiddenOnFirstUseAndTheMenuOpensAtThePointer) {
    MakeMainForm(1500, 1500, 20);
    EXPECT_FALSE(FormLoaded("frmMenu"));
    probe::SetPointer({140, 120});
    struct Seen {
        bool open = false;
        probe::Point pos;
        std::vector<std::string> names, texts;
        std::vector<bool> separators;
        bool hostVisible = true;
    } seen;
    probe::RunWhen(MenuOpen, [&] {
        const std::optional<probe::ShownMenu> menu = probe::OpenMenu();
        ASSERT_TRUE(menu.has_value());
        seen.open = true;
        seen.pos = menu->position;
        for (const probe::MenuItem& item : menu->items) {
            seen.names.push_back(item.name);
            seen.texts.push_back(item.text);
            seen.separators.push_back(item.separator);
        }
        for (const platform::Form* f : platform::LoadedForms()) {
            if (f->Name() == "frmMenu") {
                seen.hostVisible = f->Visible();
            }
        }
        probe::DismissMenu();
    });
    shell::ShowPopupMenu();
    ASSERT_TRUE(seen.open);
    EXPECT_EQ(seen.pos.x, 140);
    EXPECT_EQ(seen.pos.y, 120);
    EXPECT_EQ(seen.names, (std::vector<std::string>{"mver", "sep001", "mend"}));
    EXPECT_EQ(seen.texts[0], "バージョン情報");
    EXPECT_EQ(seen.texts[2], "終了");
    EXPECT_EQ(seen.separators, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(seen.hostVisible);
    // Dismissed: nothing ended, the host stays loaded for the rest of the run.
    EXPECT_EQ(ends_, 0);
    EXPECT_TRUE(shell::MenuHostLoaded());
    EXPECT_TRUE(FormLoaded("frmMenu"));
    EXPECT_FALSE(std::filesystem::exists(iniPath_));
}

TEST_F(PopupMenuTest, ChoosingTheSeparatorDoesNothing) {
    MakeMainForm(1500, 1500, 20);
    bool stillOpen = false;
    probe::RunWhen(MenuOpen, [&] {
        ASSERT_TRUE(MenuOpen());
        probe::ClickMenuItem(1);
        // Once the click has been handled.
        probe::RunWhen({}, [&] {
            stillOpen = MenuOpen();
            probe::DismissMenu();
        });
    });
    shell::ShowPopupMenu();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(ends_, 0);
    EXPECT_TRUE(form1_->Loaded());
    EXPECT_FALSE(std::filesystem::exists(iniPath_));
}

TEST_F(PopupMenuTest, TimerKeepsTickingWhileTheMenuIsOpen) {
    MakeMainForm(1500, 1500, 20);
    platform::Timer timer;
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.SetInterval(10);
    timer.SetEnabled(true);
    int ticksWhileOpen = 0;
    probe::RunWhen(MenuOpen, [&] {
        const int before = ticks;
        probe::RunWhen([&ticks, before] { return ticks - before >= 5; },
                       [&, before] {
                           ticksWhileOpen = ticks - before;
                           probe::DismissMenu();
                       });
    });
    shell::ShowPopupMenu();
    EXPECT_GT(ticksWhileOpen, 0);
}

TEST_F(PopupMenuTest, VersionItemShowsTheAboutWindowAndReturnsWhenItCloses) {
    MakeMainForm(1500, 1500, 20);
    std::string caption;
    probe::RunWhen(MenuOpen, [&] {
        ASSERT_TRUE(MenuOpen());
        probe::RunWhen(
            [] { return LoadedForm("frm_Version") && LoadedForm("frm_Version")->Visible(); },
            [&] {
                platform::Form* about = LoadedForm("frm_Version");
                ASSERT_NE(about, nullptr) << "no About window opened";
                caption = about->Caption();
                probe::RequestClose(about->hwnd());
            });
        probe::ClickMenuItem(0);
    });
    shell::ShowPopupMenu();
    EXPECT_EQ(caption, "バージョン情報");
    EXPECT_FALSE(FormLoaded("frm_Version"));
    EXPECT_EQ(ends_, 0);
    EXPECT_FALSE(std::filesystem::exists(iniPath_));
}

// Items are chosen with the left button only: a right or middle release over an item does
// nothing, and the menu stays open.
TEST_F(PopupMenuTest, OnlyTheLeftButtonChoosesAnItem) {
    MakeMainForm(1500, 1500, 20);
    struct Seen {
        const char* item;
        int button;
        bool stillOpen = false;
        bool modalOpened = false;
    };
    std::vector<Seen> seen = {{"mver", platform::vbRightButton},
                              {"mver", platform::vbMiddleButton},
                              {"mend", platform::vbRightButton},
                              {"mend", platform::vbMiddleButton}};
    // One click per step, each looked at once it has been handled.
    std::function<void(std::size_t)> clickFrom = [&](std::size_t i) {
        if (i == seen.size() || !MenuOpen()) {
            probe::DismissMenu();
            return;
        }
        const int item = ItemNamed(seen[i].item);
        ASSERT_GE(item, 0) << seen[i].item;
        probe::ClickMenuItem(item, seen[i].button);
        probe::RunWhen({}, [&, i] {
            seen[i].stillOpen = MenuOpen();
            seen[i].modalOpened = LoadedForm("frm_Version") != nullptr;
            clickFrom(i + 1);
        });
    };
    probe::RunWhen(MenuOpen, [&] { clickFrom(0); });
    shell::ShowPopupMenu();
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.stillOpen) << s.item << " button " << s.button;
        EXPECT_FALSE(s.modalOpened) << s.item << " button " << s.button;
    }
    EXPECT_EQ(ends_, 0);
    EXPECT_TRUE(form1_->Loaded());
    EXPECT_FALSE(std::filesystem::exists(iniPath_));
}

}  // namespace
}  // namespace shell_test
