#include "platform/termination.h"

#include <utility>

#include "platform/backend/system.h"

namespace platform {
namespace {

std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

namespace backend {

void RequestProgramEnd() {
    static bool running = false;
    if (running || !Handler()) {
        return;  // the handler in progress ends the program by itself
    }
    // Reset however the handler leaves (a test's handler throws where the program would end).
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } guard(running);
    // Copied: the handler may install another.
    const std::function<void()> run = Handler();
    run();
}

}  // namespace backend

void InstallTerminationHandler(std::function<void()> onEndRequest) {
    Handler() = std::move(onEndRequest);
    backend::WatchEndRequests();
}

}  // namespace platform
