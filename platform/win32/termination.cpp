#include "platform/termination.h"

#include "platform/win32/native.h"

namespace platform {
namespace {

std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

namespace win32 {

void SessionEnding() {
    static bool running = false;
    if (running || !Handler()) {
        return;  // requests that arrive while it runs add nothing
    }
    running = true;
    const std::function<void()> run = Handler();
    run();
    running = false;
}

}  // namespace win32

void InstallTerminationHandler(std::function<void()> onEndRequest) {
    Handler() = std::move(onEndRequest);
}

}  // namespace platform
