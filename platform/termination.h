#pragma once

#include <functional>

namespace platform {

// Routes every request from outside to end the program into one handler, run on the
// user-interface thread from the event loop (also from nested loops such as menus and modal
// windows): the user's session ending (log-off, shutdown), and on POSIX systems the signals
// SIGTERM, SIGINT and SIGHUP. The handler is expected to end the program; requests that arrive
// while it runs add nothing. Installing again replaces the handler.
// Call after InitApplication.
void InstallTerminationHandler(std::function<void()> onEndRequest);

}  // namespace platform
