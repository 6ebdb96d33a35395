// Kobanto: the whole blackjack table in a 32 x 32-pixel window.

#include "platform/application.h"
#include "shell/closing.h"
#include "shell/icons.h"
#include "view/form1.h"

int main(int argc, char** argv) {
    if (!platform::InitApplication(argc, argv)) {
        return 1;
    }
    platform::SetApplicationIcon(shell::ProgramIcon());
    view::Form1 form1;
    form1.Load();
    shell::InstallTerminationHandlers();
    form1.Show();
    return platform::RunEventLoop();
}
