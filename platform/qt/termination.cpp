#include "platform/backend/system.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#if defined(Q_OS_UNIX)
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace platform::backend {
namespace {

#if defined(Q_OS_UNIX)

// The signal handler may do next to nothing safely, so it only writes a byte into a pipe whose
// other end the event loop watches; everything else happens there, on the user-interface thread.
int g_wakeWrite = -1;  // written from the signal handler: a plain int, set before it is installed

extern "C" void OnTerminationSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_wakeWrite, &byte, 1);
    errno = saved;
}

void InstallSignalPipe() {
    static bool installed = false;
    if (installed) {
        return;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        return;
    }
    for (const int fd : fds) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    g_wakeWrite = fds[1];
    const int readEnd = fds[0];
    auto* notifier =
        new QSocketNotifier(readEnd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [readEnd] {
        char buffer[64];
        while (::read(readEnd, buffer, sizeof buffer) > 0) {
        }
        RequestProgramEnd();
    });

    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
    installed = true;
}

#endif

void InstallSessionEnd() {
    static bool installed = false;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (installed || !app) {
        return;
    }
#if QT_CONFIG(sessionmanager)
    // The session manager asks every client to save before the session ends; the program's
    // only saving is its end, and it never asks the user anything.
    QObject::connect(
        app, &QGuiApplication::commitDataRequest, app,
        [](QSessionManager&) { RequestProgramEnd(); }, Qt::DirectConnection);
#endif
    // Whatever makes the event loop quit (the session manager's final request among them) ends
    // the program the same way, instead of returning from main without saving.
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { RequestProgramEnd(); });
    installed = true;
}

}  // namespace

void WatchEndRequests() {
#if defined(Q_OS_UNIX)
    InstallSignalPipe();
#endif
    InstallSessionEnd();
}

}  // namespace platform::backend
