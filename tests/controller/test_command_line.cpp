/*
 * Checks how an argument is sorted and what the program prints about itself. own_option tells the
 * program's own options, files and the end of the options apart and gives Run for the rest; its
 * second argument is true once the end of the options has been met. The other tests hold the
 * usage, the version and the message for a missing display to their fixed parts.
 */
#include <gtest/gtest.h>

#include <string>

#include "command_line/command_line.h"
#include "version.h"

// Options match as a whole and by case, so --HELP, --versions and --help=x are all Run. So are
// null and the empty argument, which name no file.
TEST(CommandLine, OnlyTheTwoLongOptionsAreTheProgramsOwn) {
    const struct {
        const char* argument;
        CommandLineRequest request;
    } cases[] = {
        {"--help", CommandLineRequest::Help},    {"--version", CommandLineRequest::Version},
        {"-help", CommandLineRequest::Run},      {"--HELP", CommandLineRequest::Run},
        {"--versions", CommandLineRequest::Run}, {"--help=x", CommandLineRequest::Run},
        {"game.pdn", CommandLineRequest::File},  {"игры/партия.pdn", CommandLineRequest::File},
        {"-geometry", CommandLineRequest::Run},  {"", CommandLineRequest::Run},
        {nullptr, CommandLineRequest::Run},
    };
    for (const auto& c : cases) {
        // A null const char* must not be streamed, so it gets a text of its own.
        EXPECT_EQ(own_option(c.argument), c.request) << (c.argument ? c.argument : "(null)");
    }
}

// "--" ends the options: every argument after it names a file, even one
// that looks like an option.
TEST(CommandLine, AfterTheEndOfOptionsEveryArgumentIsAFile) {
    EXPECT_EQ(own_option("--"), CommandLineRequest::EndOfOptions);
    for (const char* argument : {"-game.pdn", "--help", "--", "-geometry", "game.pdn"}) {
        EXPECT_EQ(own_option(argument, true), CommandLineRequest::File) << argument;
    }
    EXPECT_EQ(own_option(nullptr, true), CommandLineRequest::Run);
}

TEST(CommandLine, UsageNamesTheProgramTheToolkitOptionsAndTheManualPage) {
    const std::string usage = usage_text();
    // rfind from position 0 can match only there, so the result 0 means that the text starts with
    // these words.
    EXPECT_EQ(usage.rfind("Usage: checkers ", 0), 0u) << usage;
    for (const char* word :
         {"draughts", "--help", "--version", "-geometry", "-display", "man 6 checkers", "FILE"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLine, VersionStartsWithTheProgramAndTheProjectVersion) {
    const std::string version = version_text();
    EXPECT_EQ(version.rfind("checkers " CHECKERS_VERSION "\n", 0), 0u) << version;
    EXPECT_NE(version.find("MIT"), std::string::npos) << version;
}

TEST(CommandLine, NoDisplayIsOneLineNamingWhatWasTried) {
    const struct {
        const char* display;
        const char* message;
    } cases[] = {
        {nullptr,
         "checkers: cannot open a display: DISPLAY is not set and no -display was given\n"},
        {"", "checkers: cannot open a display: DISPLAY is not set and no -display was given\n"},
        {":77", "checkers: cannot open display \":77\"\n"},
        {"far.example:0.0", "checkers: cannot open display \"far.example:0.0\"\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(no_display_message(c.display), c.message);
    }
}
