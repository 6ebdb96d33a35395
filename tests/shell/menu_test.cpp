// The popup menu of the hidden menu host: its items, where it opens, and what choosing does.

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

#include "platform/form.h"
#include "platform/timer.h"
#include "shell/frm_menu.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/modal_wait.h"

namespace shell_test {
namespace {

class PopupMenuTest : public ShellTest {};

QMenu* OpenMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

using testsupport::WhenModalOpens;

bool FormLoaded(const char* name) {
    for (const platform::Form* f : platform::LoadedForms()) {
        if (f->Name() == name) {
            return true;
        }
    }
    return false;
}

TEST_F(PopupMenuTest, HostIsLoadedHiddenOnFirstUseAndTheMenuOpensAtThePointer) {
    MakeMainForm(1500, 1500, 20);
    EXPECT_FALSE(FormLoaded("frmMenu"));
    QCursor::setPos(140, 120);
    struct Seen {
        bool open = false;
        QPoint pos;
        std::vector<QString> names, texts;
        std::vector<bool> separators;
        bool hostVisible = true;
    } seen;
    QTimer::singleShot(0, [&] {
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        seen.open = true;
        seen.pos = menu->pos();
        for (QAction* a : menu->actions()) {
            seen.names.push_back(a->objectName());
            seen.texts.push_back(a->text());
            seen.separators.push_back(a->isSeparator());
        }
        for (const platform::Form* f : platform::LoadedForms()) {
            if (f->Name() == "frmMenu") {
                seen.hostVisible = f->Visible();
            }
        }
        menu->close();
    });
    shell::ShowPopupMenu();
    ASSERT_TRUE(seen.open);
    EXPECT_EQ(seen.pos, QPoint(140, 120));
    EXPECT_EQ(seen.names, (std::vector<QString>{"mver", "sep001", "mend"}));
    EXPECT_EQ(seen.texts[0], QString::fromUtf8("バージョン情報"));
    EXPECT_EQ(seen.texts[2], QString::fromUtf8("終了"));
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
    QTimer::singleShot(0, [&] {
        QPointer<QMenu> menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        QAction* separator = menu->actions().at(1);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(separator).center());
        stillOpen = OpenMenu() == menu && menu->isVisible();
        menu->close();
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
    QTimer::singleShot(0, [&] {
        const int before = ticks;
        QTimer::singleShot(200, [&, before] {
            ticksWhileOpen = ticks - before;
            if (QMenu* menu = OpenMenu()) {
                menu->close();
            }
        });
    });
    shell::ShowPopupMenu();
    EXPECT_GT(ticksWhileOpen, 0);
}

TEST_F(PopupMenuTest, VersionItemShowsTheAboutWindowAndReturnsWhenItCloses) {
    MakeMainForm(1500, 1500, 20);
    QString caption;
    QTimer::singleShot(0, [&] {
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        WhenModalOpens([&](QWidget* about) {
            caption = about->windowTitle();
            about->close();
        });
        QAction* mver = menu->actions().at(0);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(mver).center());
    });
    shell::ShowPopupMenu();
    EXPECT_EQ(caption, QString::fromUtf8("バージョン情報"));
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
        Qt::MouseButton button;
        bool stillOpen = false;
        bool modalOpened = false;
    };
    std::vector<Seen> seen = {{"mver", Qt::RightButton},
                              {"mver", Qt::MiddleButton},
                              {"mend", Qt::RightButton},
                              {"mend", Qt::MiddleButton}};
    QTimer::singleShot(0, [&] {
        QPointer<QMenu> menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        for (Seen& s : seen) {
            QAction* item = nullptr;
            for (QAction* a : menu->actions()) {
                item = a->objectName() == s.item ? a : item;
            }
            ASSERT_NE(item, nullptr);
            const QPoint at = menu->actionGeometry(item).center();
            QTest::mousePress(menu, s.button, {}, at);
            QTest::mouseRelease(menu, s.button, {}, at);
            QCoreApplication::processEvents();
            s.stillOpen = menu && OpenMenu() == menu && menu->isVisible();
            s.modalOpened = QApplication::activeModalWidget() != nullptr;
        }
        if (menu) {
            menu->close();
        }
    });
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
