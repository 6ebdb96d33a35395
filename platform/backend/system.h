#pragma once

// Backend interface: included only by the runtime in platform/ and by the backends.
// The application and the system around it: what only the window system or the operating system
// can answer or do. The runtime in platform/ builds the public calls of application.h, screen.h
// and termination.h on these.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/screen_rect.h"

namespace platform::backend {

// Opens the window system; false, having printed one line to standard error, when it cannot.
bool StartApplication(int& argc, char** argv);

// How long PumpEvents goes on.
enum class PumpUntil {
    QueueEmpty,   // every pending event handled: returns 0
    ProgramEnds,  // the event loop itself: returns the exit code
};
int PumpEvents(PumpUntil until);

// Upward (implemented by the runtime, application.cpp): `putBack` runs first thing when the
// program ends, before the end handler (which may not return): for what a backend changed of the
// user's system settings during a gesture. Each registered function runs at every end.
void WhenProgramEnds(std::function<void()> putBack);

// The running executable's full path, UTF-8, with the system's separators; empty when unknown.
std::string ExecutablePath();

// As UserConfigFolder in application.h.
std::string UserConfigFolder();

// As SetApplicationIdentity in application.h.
void SetApplicationIdentity(const Image& icon, const std::string& desktopEntryId);

// The screens as the window system has them now, in the program's pixels. Asked afresh each
// time: screens come and go during a run, and a system may change the scale of its pixels.
struct ScreenFacts {
    // The logical dots per inch of the primary screen, as the program's layout sees them (0 when
    // unknown). The runtime takes them once for the whole run (twips per pixel).
    double dpiX = 0;
    double dpiY = 0;
    int width = 0;  // the primary screen's
    int height = 0;
    int captionHeight = 0;            // a caption bar's height
    int fullScreenClientHeight = 0;   // the client height of a full-screen window
    std::vector<ScreenRect> screens;  // every attached one, in pixels of the virtual desktop
    std::size_t primary = 0;          // the primary one's index in `screens`
    // Whether the window system tells and sets where a top-level window stands.
    bool topLevelPositionsKnown = true;
    // The least way along either axis, in the units of ScreenPoint, that the pointer goes from a
    // press before the press starts a drag: moves within are a click's jitter.
    struct DragDistance {
        int x = 1;
        int y = 1;
    };
    DragDistance dragDistance;
};
ScreenFacts DescribeScreens();

// Starts watching every request from outside to end the program (the session ending, and the
// POSIX signals); each one calls RequestProgramEnd on the user-interface thread. Called again,
// it adds nothing.
void WatchEndRequests();

// Upward: an end request arrived (implemented by the runtime, termination.cpp).
void RequestProgramEnd();

}  // namespace platform::backend
