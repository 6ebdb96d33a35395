#pragma once

#include <string>
#include <vector>

// The program's words to whoever started it with a command line that does not start the game
// (a request for help, a mistake): given before any window exists, and delivered where that
// person sees them, on every system.
namespace platform {

// The arguments after the program's own name, as UTF-8.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Delivers `output` as the program's standard output and `errors` as its standard error.
// Returns false when the output could not be written whole (a full disk, a closed pipe).
bool DeliverCommandLineAnswer(const std::string& output, const std::string& errors);

}  // namespace platform
