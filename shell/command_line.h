#pragma once

#include <string>
#include <vector>

// The program's command line, by the GNU conventions: --help and --version print and end the
// program; anything else is a mistake, answered with a short usage; no argument starts the game.
namespace shell {

struct CommandLineOutcome {
    bool startGame = false;
    // When the game does not start: what to print on standard output and on standard error,
    // and the exit status.
    std::string output;
    std::string errors;
    int exitStatus = 0;
};

// Exit statuses besides 0.
inline constexpr int kExitNoWindow = 1;    // no window could be opened, or output was lost
inline constexpr int kExitBadCommand = 2;  // a mistake on the command line

// `arguments` without the program's own name. Options are read in order, so the first one that
// ends the program decides; long options may be shortened to any unambiguous prefix. Besides
// them only "-session NAME" is taken, which session managers give the programs they restart;
// it is left in the arguments for the toolkit.
CommandLineOutcome ReadCommandLine(const std::vector<std::string>& arguments);

// The texts of --help and --version.
std::string HelpText();
std::string VersionText();

}  // namespace shell
