#include "platform/window_system.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

#include "platform/qt/display_probe.h"

namespace platform {
namespace {

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool Answers(const std::string& name, bool dead) {
    return !name.empty() && !dead;
}

}  // namespace

std::string PreferredWindowSystem(const WindowSystemChoice& choice) {
    if (!choice.qpaPlatform.empty() || choice.platformArgument) {
        return {};
    }
    const bool x11 = Answers(choice.display, choice.displayDead);
    const bool wayland = !choice.waylandDisplay.empty() || choice.xdgSessionType == "wayland";
    if (wayland && x11) {
        return "xcb";
    }
    if (!x11 && !choice.display.empty() && Answers(choice.waylandDisplay, choice.waylandDead)) {
        return "wayland";
    }
    return {};
}

std::string NoDisplayReason(const WindowSystemChoice& choice) {
    constexpr char kAdvice[] = "; start the game from a graphical session.";
    const std::string& chosen = choice.qpaPlatform;
    if (choice.platformArgument ||
        (!chosen.empty() && !StartsWith(chosen, "xcb") && !StartsWith(chosen, "wayland"))) {
        return {};  // offscreen, minimal, vnc...: they need no display server, or are not known
                    // here
    }
    const bool x11Wanted = chosen.empty() || StartsWith(chosen, "xcb");
    const bool waylandWanted = chosen.empty() || StartsWith(chosen, "wayland");
    const bool x11 = x11Wanted && Answers(choice.display, choice.displayDead);
    const bool wayland = waylandWanted && Answers(choice.waylandDisplay, choice.waylandDead);
    if (x11 || wayland) {
        return {};
    }
    std::string named;
    const auto name = [&](bool wanted, const char* variable, const std::string& value) {
        if (wanted && !value.empty()) {
            named += (named.empty() ? "" : ", ") + std::string(variable) + "=" + value;
        }
    };
    name(x11Wanted, "DISPLAY", choice.display);
    name(waylandWanted, "WAYLAND_DISPLAY", choice.waylandDisplay);
    if (!named.empty()) {
        return "no display answers at " + named + kAdvice;
    }
    const char* unset = !waylandWanted ? "DISPLAY is not set"
                        : !x11Wanted   ? "WAYLAND_DISPLAY is not set"
                                       : "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return std::string("no display found (") + unset + ")" + kAdvice;
}

std::string ChooseWindowSystem(int argc, char** argv) {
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
    if (!choice.display.empty()) {
        choice.displayDead = !qt::XDisplayAnswers(choice.display);
    }
    if (!choice.waylandDisplay.empty()) {
        choice.waylandDead = !qt::WaylandDisplayAnswers(choice.waylandDisplay,
                                                        qgetenv("XDG_RUNTIME_DIR").toStdString());
    }
    const std::string preferred = PreferredWindowSystem(choice);
    if (!preferred.empty()) {
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(preferred));
    }
    return NoDisplayReason(choice);
}

}  // namespace platform
