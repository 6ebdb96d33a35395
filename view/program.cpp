#include "view/program.h"

#include <utility>

#include "platform/application.h"
#include "shell/closing.h"
#include "shell/command_line.h"
#include "shell/icons.h"
#include "shell/version.h"

namespace view {

int RunProgram(int& argc, char** argv, Form1Hooks hooks) {
    if (!platform::InitApplication(argc, argv)) {
        return shell::kExitNoWindow;
    }
    platform::SetApplicationIdentity(shell::ProgramIcon(), shell::version::kDesktopId);
    Form1 form1(std::move(hooks));
    form1.Load();
    shell::InstallTerminationHandlers();
    form1.Show();
    return platform::RunEventLoop();
}

}  // namespace view
