// Kobanto: the whole blackjack table in a 32 x 32-pixel window.

#include "platform/command_line_answer.h"
#include "shell/command_line.h"
#include "view/program.h"

namespace {

// Delivers what the command line asked for. A help text lost on a full disk or a closed pipe is
// a failure, not a success.
int Answer(const shell::CommandLineOutcome& outcome) {
    if (!platform::DeliverCommandLineAnswer(outcome.output, outcome.errors)) {
        platform::DeliverCommandLineAnswer("", "kobanto: write error\n");
        return shell::kExitNoWindow;
    }
    return outcome.exitStatus;
}

}  // namespace

int main(int argc, char** argv) {
    const shell::CommandLineOutcome command =
        shell::ReadCommandLine(platform::ProgramArguments(argc, argv));
    if (!command.startGame) {
        return Answer(command);
    }
    return view::RunProgram(argc, argv);
}
