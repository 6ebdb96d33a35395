// A stand-in for the program, for the termination test: a main window with points, the shell's
// closing sequence and termination handlers, settings in the folder given.
//   kobanto_shell_termination_probe FOLDER POINTS [quit]
// Prints "ready" once it waits in its event loop; with "quit" it then asks its event loop to quit,
// as the session manager's last request does. Ends by itself after ten seconds, with exit
// code 3, should nothing end it before.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QCoreApplication>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/timer.h"
#include "shell/closing.h"
#include "shell/settings.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4 || !platform::InitApplication(argc, argv)) {
        return 2;
    }
    shell::OverrideSettingsFolders(shell::SettingsFolders{argv[1], "kobanto", ""});
    std::int32_t points = static_cast<std::int32_t>(std::strtol(argv[2], nullptr, 10));

    platform::Form form1("Form1");
    form1.SetBorderStyle(platform::BorderStyle::None);
    form1.SetShowInTaskbar(false);
    form1.Resize(32 * 15, 32 * 15);
    form1.Move(2400, 1800);
    form1.OnQueryUnload = [] { shell::SaveAndExit("Form1"); };
    shell::SetMainForm(form1, points);
    shell::InstallTerminationHandlers();
    form1.Show();

    platform::Timer watchdog;
    watchdog.SetInterval(10000);
    watchdog.OnTimer = [] { platform::EndProgram(3); };
    watchdog.SetEnabled(true);

    platform::Timer ready;
    ready.SetInterval(1);
    const bool quit = argc == 4 && std::string(argv[3]) == "quit";
    ready.OnTimer = [&ready, quit] {
        ready.SetEnabled(false);
        std::printf("ready\n");
        std::fflush(stdout);
        if (quit) {
            QCoreApplication::quit();
        }
    };
    ready.SetEnabled(true);
    return platform::RunEventLoop();
}
