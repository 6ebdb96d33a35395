#include "platform/window_system.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

namespace platform {

std::string PreferredWindowSystem(const WindowSystemChoice& choice) {
    if (!choice.qpaPlatform.empty() || choice.platformArgument) {
        return {};
    }
    const bool wayland = !choice.waylandDisplay.empty() || choice.xdgSessionType == "wayland";
    if (wayland && !choice.display.empty()) {
        return "xcb";
    }
    return {};
}

void ChooseWindowSystem(int argc, char** argv) {
    WindowSystemChoice choice;
    choice.qpaPlatform = qgetenv("QT_QPA_PLATFORM").toStdString();
    for (int i = 1; i < argc && argv[i]; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            choice.platformArgument = true;
        }
    }
    choice.waylandDisplay = qgetenv("WAYLAND_DISPLAY").toStdString();
    choice.xdgSessionType = qgetenv("XDG_SESSION_TYPE").toStdString();
    choice.display = qgetenv("DISPLAY").toStdString();
    const std::string preferred = PreferredWindowSystem(choice);
    if (!preferred.empty()) {
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(preferred));
    }
}

}  // namespace platform
