#include "platform/command_line_answer.h"

#include <iostream>

// Whoever gives a command line on X11 or Wayland reads the program's standard streams: a
// terminal, a pipe or a file. The arguments are passed on as the system gives them.
namespace platform {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

bool DeliverCommandLineAnswer(const std::string& output, const std::string& errors) {
    std::cout << output << std::flush;
    std::cerr << errors << std::flush;
    return static_cast<bool>(std::cout);
}

}  // namespace platform
