// The real program with a 5 ms dealing timer, so that hundreds of real rounds take a minute
// instead of hours. Everything else is the program's own start.

#include "platform/application.h"
#include "shell/closing.h"
#include "shell/icons.h"
#include "view/form1.h"

#include <utility>

int main(int argc, char** argv) {
    if (!platform::InitApplication(argc, argv)) {
        return 1;
    }
    platform::SetApplicationIcon(shell::ProgramIcon());
    view::Form1Hooks hooks;
    hooks.dealingInterval = 5;
    view::Form1 form1(std::move(hooks));
    form1.Load();
    shell::InstallTerminationHandlers();
    form1.Show();
    return platform::RunEventLoop();
}
