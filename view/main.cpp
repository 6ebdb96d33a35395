// Kobanto: the whole blackjack table in a 32 x 32-pixel window.

#include <iostream>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "view/program.h"

namespace {

// Prints what the command line asked for. A help text lost on a full disk or a closed pipe is a
// failure, not a success.
int Answer(const shell::CommandLineOutcome& outcome) {
    std::cout << outcome.output << std::flush;
    std::cerr << outcome.errors << std::flush;
    if (!std::cout) {
        std::cerr << "kobanto: write error\n";
        return shell::kExitNoWindow;
    }
    return outcome.exitStatus;
}

}  // namespace

int main(int argc, char** argv) {
    const shell::CommandLineOutcome command =
        shell::ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!command.startGame) {
        return Answer(command);
    }
    return view::RunProgram(argc, argv);
}
