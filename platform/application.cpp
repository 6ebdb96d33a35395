/*
 * Passes the application-level calls on to the backend and holds the process-wide state for ending
 * the program. Backends register put-back functions, which gather in one list; EndProgram runs
 * that list, then the end handler if one is set, then leaves the process.
 */
#include "platform/application.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/backend/system.h"
#include "platform/executable_path.h"
#include "platform/form.h"

namespace platform {
namespace {

// Built on first call, so it is usable even during other files' static initialisation.
std::function<void(int)>& EndHandler() {
    static std::function<void(int)> handler;
    return handler;
}

// Never cleared: if an end handler throws out of EndProgram, the next end runs every entry again.
std::vector<std::function<void()>>& PutBacks() {
    static std::vector<std::function<void()>> putBacks;
    return putBacks;
}

}  // namespace

void backend::WhenProgramEnds(std::function<void()> putBack) {
    PutBacks().push_back(std::move(putBack));
}

bool InitApplication(int& argc, char** argv) {
    return backend::StartApplication(argc, argv);
}

int RunEventLoop() {
    return backend::PumpEvents(backend::PumpUntil::ProgramEnds);
}

void ProcessPendingEvents() {
    backend::PumpEvents(backend::PumpUntil::QueueEmpty);
}

void EndProgram(int exitCode) {
    // Runs in registration order; a put-back must not register another, as push_back may
    // reallocate the vector under this loop.
    for (const std::function<void()>& putBack : PutBacks()) {
        putBack();
    }
    if (EndHandler()) {
        EndHandler()(exitCode);
    }
    // std::_Exit need not flush stdio buffers, so pending output could be lost.
    std::fflush(stdout);
    std::fflush(stderr);
    // At once: no window's handling, no timer and no static destructor runs after this.
    std::_Exit(exitCode);
}

void SetEndProgramHandler(std::function<void(int)> handler) {
    // A nullptr arrives as an empty function, which EndProgram's test skips.
    EndHandler() = std::move(handler);
}

std::string ExecutableFolder() {
    return SplitExecutablePath(backend::ExecutablePath()).folder;
}

std::string ExecutableBaseName() {
    return SplitExecutablePath(backend::ExecutablePath()).baseName;
}

std::string UserConfigFolder() {
    return backend::UserConfigFolder();
}

void SetApplicationIdentity(const Image& icon, const std::string& desktopEntryId) {
    Form::SetDefaultIcon(icon);
    backend::SetApplicationIdentity(icon, desktopEntryId);
}

std::string ProgramTitle() {
    return "Kobanto";
}

}  // namespace platform
