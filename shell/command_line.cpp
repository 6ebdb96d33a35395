#include "shell/command_line.h"

#include <array>
#include <string_view>

#include "shell/version.h"

namespace shell {
namespace {

constexpr char kProgram[] = "kobanto";
constexpr std::string_view kSessionOption = "-session";

enum class Option { kHelp, kVersion };

struct OptionName {
    std::string_view name;
    Option option;
};
constexpr std::array<OptionName, 2> kOptions = {
    {{"help", Option::kHelp}, {"version", Option::kVersion}}};

std::string Quoted(std::string_view text) {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) about "'" + std::string.
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '\'').append(text).append(1, '\'');
    return quoted;
}

CommandLineOutcome Mistake(const std::string& what) {
    CommandLineOutcome outcome;
    outcome.errors = std::string(kProgram) + ": " + what + "\n" + "Usage: " + kProgram +
                     " [--help] [--version]\n" + "Try '" + kProgram +
                     " --help' for more information.\n";
    outcome.exitStatus = kExitBadCommand;
    return outcome;
}

CommandLineOutcome Print(std::string text) {
    CommandLineOutcome outcome;
    outcome.output = std::move(text);
    return outcome;
}

// A long option by its name or a beginning of it, as getopt_long takes them. The options'
// first letters differ, so any beginning names at most one.
const OptionName* FindLongOption(std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    for (const OptionName& candidate : kOptions) {
        if (candidate.name.substr(0, name.size()) == name) {
            return &candidate;
        }
    }
    return nullptr;
}

}  // namespace

std::string HelpText() {
    return std::string("Usage: ") + kProgram +
           " [OPTION]\n"
           "Blackjack for one player on a table of 32 x 32 pixels.\n"
           "\n"
           "Without an option the game starts: click a hand to bet on it, click the badge\n"
           "below to deal, drag the table to move it, right-click it for the menu.\n"
           "\n"
           "      --help     display this help and exit\n"
           "      --version  output version information and exit\n"
           "\n"
           "The points and the window's position are kept between runs; kobanto(6) tells\n"
           "where.\n";
}

std::string VersionText() {
    return std::string(kProgram) + " (" + version::kProductName + ") " + version::kVersion + "\n" +
           version::kCopyright +
           "\n"
           "License MIT: <https://opensource.org/licenses/MIT>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

CommandLineOutcome ReadCommandLine(const std::vector<std::string>& arguments) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view text = arguments[i];
        if (!optionsEnded && text == "--") {
            optionsEnded = true;
            continue;
        }
        // A desktop's session manager restarts the programs of a saved session with the toolkit's
        // own option and the session's name; the toolkit takes it from there.
        if (!optionsEnded && text == kSessionOption) {
            if (++i == arguments.size()) {
                return Mistake("option " + Quoted(text) + " requires an argument");
            }
            continue;
        }
        if (optionsEnded || text.size() < 2 || text.front() != '-') {
            return Mistake("extra operand " + Quoted(text));
        }
        if (text[1] != '-') {
            return Mistake("invalid option -- " + Quoted(text.substr(1, 1)));
        }
        const std::string_view body = text.substr(2);
        const std::size_t equals = body.find('=');
        const OptionName* option = FindLongOption(body.substr(0, equals));
        if (option == nullptr) {
            return Mistake("unrecognized option " + Quoted(text));
        }
        if (equals != std::string_view::npos) {
            return Mistake("option " + Quoted("--" + std::string(option->name)) +
                           " doesn't allow an argument");
        }
        return Print(option->option == Option::kHelp ? HelpText() : VersionText());
    }
    CommandLineOutcome outcome;
    outcome.startGame = true;
    return outcome;
}

}  // namespace shell
