#include "platform/backend/dialogs.h"
#include "platform/backend/system.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

#include "platform/profile/config_folder.h"
#include "platform/qt/image_conversion.h"
#include "platform/qt/surface_window.h"
#include "platform/window_system.h"

namespace platform {
namespace {

QApplication*& TheApplication() {
    static QApplication* app = nullptr;
    return app;
}

// The command line as the program was given it (the toolkit takes its own options out of argv
// while it starts), kept for a window-system choice that is worked out only once the toolkit has
// failed to start (see ChooseWindowSystemUpFront).
struct StartArguments {
    std::vector<char*> argv;  // ends with a null pointer
    bool choiceDeferred = false;
};

StartArguments& TheStartArguments() {
    static StartArguments arguments;
    return arguments;
}

bool StartsWithXcb(const QByteArray& platform) {
    return platform.startsWith("xcb");
}

// Whether the displays must be asked before the toolkit starts. They must where Wayland is in
// play, since the answer then picks the window system (XWayland over Wayland). Where only an X
// server is named and X11 is the way, the X server's answer would only decide whether to say
// before the toolkit starts that it does not answer: the toolkit's own connection tells the same,
// and asking first costs a whole connection and handshake on every start. There the question is
// asked only if the toolkit fails (ToolkitStartMessages), so the line said stays the same.
bool ChooseWindowSystemUpFront() {
    if (qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        qgetenv("XDG_SESSION_TYPE") == "wayland") {
        return true;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return !platform.isEmpty() && !StartsWithXcb(platform);
}

// What the toolkit says while it starts. When its window system cannot be started it reports a
// fatal error and aborts the process, with advice that does not fit this program (to reinstall
// it); this catches that and ends with one line of its own instead. Everything else it said is
// passed on unchanged once it has started.
class ToolkitStartMessages {
  public:
    ToolkitStartMessages() : previous_(qInstallMessageHandler(&ToolkitStartMessages::Handle)) {}
    ~ToolkitStartMessages() {
        qInstallMessageHandler(previous_);
        for (const Message& m : Held()) {
            const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(),
                                             m.category.constData());
            qt_message_output(m.type, context, m.text);
        }
        Held().clear();
    }
    ToolkitStartMessages(const ToolkitStartMessages&) = delete;
    ToolkitStartMessages& operator=(const ToolkitStartMessages&) = delete;

  private:
    struct Message {
        QtMsgType type;
        QByteArray category;
        QByteArray file;
        QByteArray function;
        int line;
        QString text;
    };

    static std::vector<Message>& Held() {
        static std::vector<Message> held;
        return held;
    }

    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtFatalMsg) {
            const std::string noDisplay = DeferredNoDisplayReason();
            if (!noDisplay.empty()) {
                std::cerr << "kobanto: " << noDisplay << "\n";
            } else {
                std::cerr << "kobanto: no window can be opened: " << WhyNoWindow() << "\n";
            }
            std::_Exit(1);
        }
        Held().push_back(
            {type, context.category, context.file, context.function, context.line, text});
    }

    // The line InitApplication would have said before the toolkit started, had it asked the X
    // server then; empty when that was asked already, or when the server answers. The toolkit
    // has just tried the same server, and a server that refuses a client gives its reason, which
    // the connection writes to stderr: it has been said once already and is not said again.
    static std::string DeferredNoDisplayReason() {
        const StartArguments& arguments = TheStartArguments();
        if (!arguments.choiceDeferred) {
            return {};
        }
#if defined(Q_OS_UNIX)
        std::fflush(stderr);
        const int savedStderr = dup(STDERR_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (savedStderr >= 0 && nowhere >= 0) {
            dup2(nowhere, STDERR_FILENO);
        }
        std::string reason = ChooseWindowSystem(ArgumentCount(arguments), ArgumentValues());
        if (savedStderr >= 0 && nowhere >= 0) {
            dup2(savedStderr, STDERR_FILENO);
        }
        if (nowhere >= 0) {
            close(nowhere);
        }
        if (savedStderr >= 0) {
            close(savedStderr);
        }
        return reason;
#else
        return ChooseWindowSystem(ArgumentCount(arguments), ArgumentValues());
#endif
    }

    static int ArgumentCount(const StartArguments& arguments) {
        return static_cast<int>(arguments.argv.size()) - 1;
    }

    static char** ArgumentValues() {
        return TheStartArguments().argv.data();
    }

    static std::string WhyNoWindow() {
        // The platform plugin's loader names a plugin it cannot find.
        static const QRegularExpression notFound(
            QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
        for (const Message& m : Held()) {
            const QRegularExpressionMatch match = notFound.match(m.text);
            if (match.hasMatch()) {
                return "Qt's platform plugin \"" + match.captured(1).toStdString() +
                       "\" is not installed.";
            }
        }
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        const std::string what =
            platform.isEmpty()
                ? std::string("no window system could be started")
                : "the window system \"" + platform.toStdString() + "\" could not be started";
        return what + "; start the game from a graphical session.";
    }

    QtMessageHandler previous_;
};

}  // namespace

namespace backend {

bool StartApplication(int& argc, char** argv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    StartArguments& start = TheStartArguments();
    start.argv.assign(argv, argv + argc);
    start.argv.push_back(nullptr);
    start.choiceDeferred = !ChooseWindowSystemUpFront();
    if (!start.choiceDeferred) {
        const std::string noDisplay = ChooseWindowSystem(argc, argv);
        if (!noDisplay.empty()) {
            std::cerr << "kobanto: " << noDisplay << "\n";
            return false;
        }
    }
#endif
    // The windows are tiny, and a refresh repaints once for each view it applies. Through X11
    // shared memory every repaint after the first waits for the X server to be done with the
    // last one, which kept a click on the table well behind a bare Qt window on its way to the
    // screen; a plain image request of a few kilobytes does not wait.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
    // Whole scale factors only: at 1.5 the pixel-art cells would come out uneven.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Made here and never deleted: it lives until the process ends (EndProgram, or the return
    // from main). Held by a static it would be destroyed after Qt's own globals have gone.
    {
        const ToolkitStartMessages startMessages;
        TheApplication() = new QApplication(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("kobanto"));
    // No application display name: Qt would append it to every window's title, and the
    // windows' captions are exactly their own ("バージョン情報").
    QGuiApplication::setQuitOnLastWindowClosed(false);
    return true;
}

int PumpEvents(PumpUntil until) {
    if (until == PumpUntil::ProgramEnds) {
        return QCoreApplication::exec();
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return 0;
}

std::string ExecutablePath() {
    return QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toStdString();
}

std::string UserConfigFolder() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // By the XDG rules themselves: Qt takes a relative XDG_CONFIG_HOME as it is, which would put
    // the settings under whatever folder the game was started from.
    return profile::XdgConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), "kobanto");
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir::toNativeSeparators(folder).toStdString();
#endif
}

void SetApplicationIdentity(const Image& icon, const std::string& desktopEntryId) {
    QGuiApplication::setDesktopFileName(QString::fromStdString(desktopEntryId));
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(qt::ToQImage(icon))));
}

// A message box centred on the screen. Qt would centre a box that has an owner over the owner,
// and over the tiny main window that means over the whole table.
class ScreenCentredMessageBox final : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);  // gives the box its final size
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            move(screen->geometry().center() - rect().center());
        }
    }
};

void ShowMessageBox(WindowHandle owner, const std::string& title, const std::string& text) {
    ScreenCentredMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title),
                                QString::fromStdString(text), QMessageBox::Ok);
    // A window that stays on top (the About window) would otherwise hide the box and its only
    // button, under a window manager, while the box takes all input.
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (QWidget* ownerWidget = qt::WidgetFromHwnd(owner)) {
        // Owned, not a child: the window system keeps the box with the main window.
        box.winId();
        box.windowHandle()->setTransientParent(ownerWidget->windowHandle());
    }
    box.exec();
}

}  // namespace backend
}  // namespace platform
