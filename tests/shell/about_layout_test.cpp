// The About window as it is laid out: the widgets, their places, faces and flags, as the Qt
// backend makes them (the Win32 controls carry no names to find them by).

#include <QApplication>
#include <QCloseEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

#include "platform/form.h"
#include "shell/frm_version.h"
#include "shell/icons.h"
#include "shell/version.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/modal_wait.h"

namespace shell_test {
namespace {

class AboutLayoutTest : public ShellTest {};

// Runs `step` once the About window is open and active: the keyboard focus has gone to its
// control by then.
void WhenAboutOpens(std::function<void(QWidget*)> step) {
    testsupport::WhenModalOpens(std::move(step), [](QWidget* about) {
        return about->isVisible() && about->isActiveWindow();
    });
}

// Runs the About window with `step` inside it, then makes sure it is closed.
bool RunAbout(std::function<void(QWidget*)> step) {
    bool closedBySelf = true;
    WhenAboutOpens([&](QWidget* about) {
        step(about);
        QTimer::singleShot(100, [&, about] {
            if (QApplication::activeModalWidget() == about && about->isVisible()) {
                closedBySelf = false;
                QCloseEvent close;
                QApplication::sendEvent(about, &close);
            }
        });
    });
    shell::ShowAboutWindow();
    return closedBySelf;
}

template <typename T>
T* Child(QWidget* about, const char* name) {
    T* child = about->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST_F(AboutLayoutTest, IsLaidOutAsDesigned) {
    RunAbout([](QWidget* about) {
        EXPECT_EQ(about->windowTitle(), QString::fromUtf8("バージョン情報"));
        EXPECT_EQ(about->size(), QSize(263, 75));  // 3945 x 1125 twips at 15 twips a pixel
        EXPECT_EQ(about->minimumSize(), about->maximumSize()) << "not resizable";
        EXPECT_EQ(about->windowModality(), Qt::ApplicationModal);
        const Qt::WindowFlags flags = about->windowFlags();
        EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool) << "no taskbar button";
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

        // Centred on the screen.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint offset = about->frameGeometry().center() - screen.center();
        EXPECT_LE(std::abs(offset.x()), 1) << offset.x();
        EXPECT_LE(std::abs(offset.y()), 1) << offset.y();

        // The controls at their twip positions, in pixels.
        struct Place {
            const char* name;
            QRect rect;
        } const places[] = {
            {"Command1", {205, 8, 53, 23}}, {"Label3", {56, 12, 145, 19}},
            {"Image1", {12, 14, 32, 32}},   {"Label2(1)", {101, 35, 101, 19}},
            {"Label1", {52, 62, 185, 15}},
        };
        for (const Place& p : places) {
            if (QWidget* w = Child<QWidget>(about, p.name)) {
                EXPECT_EQ(w->geometry(), p.rect) << p.name;
            }
        }
        // The rule: white at row 58, then two rows of the text colour, across the whole window.
        const QImage shot = about->grab().toImage();
        const QColor text = about->palette().color(QPalette::WindowText);
        const QColor face = about->palette().color(QPalette::Window);
        for (const int x : {0, 130, 262}) {
            EXPECT_EQ(QColor(shot.pixel(x, 57)), face) << x;
            EXPECT_EQ(QColor(shot.pixel(x, 58)), QColor(Qt::white)) << x;
            EXPECT_EQ(QColor(shot.pixel(x, 59)), text) << x;
            EXPECT_EQ(QColor(shot.pixel(x, 60)), text) << x;
            EXPECT_EQ(QColor(shot.pixel(x, 61)), face) << x;
        }

        // Texts and fonts; the missing Windows faces come out as their free look-alikes.
        if (auto* l = Child<QLabel>(about, "Label3")) {
            EXPECT_EQ(l->text(), "Kobanto");
            EXPECT_EQ(QFontInfo(l->font()).family(), "IPAPMincho");
            EXPECT_TRUE(l->font().bold());
            EXPECT_DOUBLE_EQ(l->font().pointSizeF(), 9.75);
        }
        if (auto* l = Child<QLabel>(about, "Label2(1)")) {
            EXPECT_EQ(l->text(), "Version 1.0.0");
            EXPECT_EQ(QFontInfo(l->font()).family(), "Liberation Serif");
            EXPECT_TRUE(l->font().bold());
            EXPECT_DOUBLE_EQ(l->font().pointSizeF(), 9.75);
        }
        // Each label's text fits its box: nothing is cut off at the right.
        for (const char* name : {"Label1", "Label2(1)", "Label3"}) {
            if (auto* l = Child<QLabel>(about, name)) {
                EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->width())
                    << name << ": " << l->text().toStdString();
            }
        }
        if (auto* l = Child<QLabel>(about, "Label1")) {
            EXPECT_EQ(l->text(), QString::fromUtf8(shell::version::kCopyright));
            EXPECT_TRUE(l->text().contains("2026"));
        }
        if (auto* b = Child<QPushButton>(about, "Command1")) {
            EXPECT_EQ(b->text(), "OK");
            EXPECT_TRUE(b->isDefault());
            EXPECT_EQ(QApplication::focusWidget(), b) << "OK takes the focus";
        }
        if (auto* image = Child<QLabel>(about, "Image1")) {
            const QImage picture = image->pixmap().toImage();
            const platform::Image icon = shell::ProgramIcon();
            ASSERT_EQ(picture.size(), QSize(32, 32));
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 32; ++x) {
                    const QRgb p = picture.pixel(x, y);
                    ASSERT_EQ(platform::Rgb(qRed(p), qGreen(p), qBlue(p)), icon.At(x, y));
                }
            }
        }
        EXPECT_FALSE(about->windowIcon().isNull());
    });
}

}  // namespace
}  // namespace shell_test
