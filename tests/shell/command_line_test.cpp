// The command line: which arguments start the game, which print and end, and what a mistake
// prints, with the exit status of each.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace {

std::string Mistake(const std::string& what) {
    return "kobanto: " + what +
           "\nUsage: kobanto [--help] [--version]\nTry 'kobanto --help' for more information.\n";
}

TEST(ReadCommandLine, GnuConventions) {
    const std::string help = shell::HelpText();
    const std::string version = shell::VersionText();
    struct Case {
        std::vector<std::string> arguments;
        bool startGame;
        std::string output;
        std::string errors;
        int exitStatus;
    } const cases[] = {
        {{}, true, "", "", 0},
        {{"--"}, true, "", "", 0},
        {{"--help"}, false, help, "", 0},
        {{"--h"}, false, help, "", 0},
        {{"--version"}, false, version, "", 0},
        {{"--vers"}, false, version, "", 0},
        {{"--help", "--version"}, false, help, "", 0},
        {{"--version", "--bogus"}, false, version, "", 0},
        {{"--bogus", "--help"}, false, "", Mistake("unrecognized option '--bogus'"), 2},
        {{"--helpme"}, false, "", Mistake("unrecognized option '--helpme'"), 2},
        {{"--=x"}, false, "", Mistake("unrecognized option '--=x'"), 2},
        {{"--help=yes"}, false, "", Mistake("option '--help' doesn't allow an argument"), 2},
        {{"--he=1"}, false, "", Mistake("option '--help' doesn't allow an argument"), 2},
        {{"-h"}, false, "", Mistake("invalid option -- 'h'"), 2},
        {{"-platform", "xcb"}, false, "", Mistake("invalid option -- 'p'"), 2},
        {{"-"}, false, "", Mistake("extra operand '-'"), 2},
        {{"game.ini"}, false, "", Mistake("extra operand 'game.ini'"), 2},
        {{"--", "--help"}, false, "", Mistake("extra operand '--help'"), 2},
        {{"-session", "1a2b3c"}, true, "", "", 0},
        {{"-session", "--help"}, true, "", "", 0},
        {{"-session", "s", "--version"}, false, version, "", 0},
        {{"-session"}, false, "", Mistake("option '-session' requires an argument"), 2},
        {{"--", "-session", "s"}, false, "", Mistake("extra operand '-session'"), 2},
    };
    for (const Case& c : cases) {
        std::string what;
        for (const std::string& a : c.arguments) {
            what += " " + a;
        }
        const shell::CommandLineOutcome outcome = shell::ReadCommandLine(c.arguments);
        EXPECT_EQ(outcome.startGame, c.startGame) << what;
        EXPECT_EQ(outcome.output, c.output) << what;
        EXPECT_EQ(outcome.errors, c.errors) << what;
        EXPECT_EQ(outcome.exitStatus, c.exitStatus) << what;
    }
}

TEST(CommandLineTexts, HelpNamesEveryOptionAndVersionTheRelease) {
    const std::string help = shell::HelpText();
    EXPECT_EQ(help.rfind("Usage: kobanto [OPTION]\n", 0), 0u) << help;
    EXPECT_NE(help.find("  --help "), std::string::npos) << help;
    EXPECT_NE(help.find("  --version "), std::string::npos) << help;
    for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos;
         start = end + 1) {
        EXPECT_LT(end - start, 80u)
            << "a line wider than a terminal: " << help.substr(start, end - start);
    }
    const std::string first = std::string("kobanto (Kobanto) ") + KOBANTO_PROJECT_VERSION + "\n";
    EXPECT_EQ(shell::VersionText().rfind(first, 0), 0u) << shell::VersionText();
}

}  // namespace
