#include "platform/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "platform/qt/image_conversion.h"
#include "platform/window_system.h"

namespace platform {
namespace {

std::function<void(int)>& EndHandler() {
    static std::function<void(int)> handler;
    return handler;
}

QApplication*& TheApplication() {
    static QApplication* app = nullptr;
    return app;
}

bool DisplayAvailable() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland")) {
        return true;  // offscreen, minimal, vnc...: they need no display server
    }
    if (platform.startsWith("xcb")) {
        return !qEnvironmentVariableIsEmpty("DISPLAY");
    }
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

bool InitApplication(int& argc, char** argv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    ChooseWindowSystem(argc, argv);
    if (!DisplayAvailable()) {
        std::cerr << "kobanto: no display found (DISPLAY is not set); "
                     "start the game from a graphical session.\n";
        return false;
    }
#endif
    // Whole scale factors only: at 1.5 the pixel-art cells would come out uneven.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Made here and never deleted: it lives until the process ends (EndProgram, or the return
    // from main). Held by a static it would be destroyed after Qt's own globals have gone.
    TheApplication() = new QApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kobanto"));
    // No application display name: Qt would append it to every window's title, and the
    // windows' captions are exactly their own ("バージョン情報").
    QGuiApplication::setQuitOnLastWindowClosed(false);
    return true;
}

int RunEventLoop() {
    return QCoreApplication::exec();
}

void ProcessPendingEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void EndProgram(int exitCode) {
    if (EndHandler()) {
        EndHandler()(exitCode);
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(exitCode);
}

void SetEndProgramHandler(std::function<void(int)> handler) {
    EndHandler() = std::move(handler);
}

std::string ExecutableFolder() {
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString();
}

std::string ExecutableBaseName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

std::string UserConfigFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return {};
    }
    return QDir::toNativeSeparators(folder).toStdString();
}

void SetApplicationIcon(const Image& icon) {
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(qt::ToQImage(icon))));
}

std::string ProgramTitle() {
    return "Kobanto";
}

void MessageBox(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(ProgramTitle()),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.exec();
}

}  // namespace platform
