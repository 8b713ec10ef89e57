// The program's own command-line options and the texts it prints before any
// window opens. Free of the toolkit: the toolkit parses its own options and
// hands every argument it does not know to own_option.
#ifndef CHECKERS_UI_COMMAND_LINE_H
#define CHECKERS_UI_COMMAND_LINE_H

#include <string>

enum class CommandLineRequest { Run, Help, Version, File, EndOfOptions };

// The request that an argument makes: Help for "--help", Version for
// "--version", File for an argument that is no option (a game file to
// open), EndOfOptions for "--", Run for every other argument (which is then
// not ours). After "--" (optionsEnded) every argument is a File, so that a
// file whose name starts with a dash can be named.
CommandLineRequest own_option(const char* argument, bool optionsEnded = false);

// The text that --help prints.
std::string usage_text();

// The text that --version prints.
std::string version_text();

// The line that says why no display could be opened. display is the name
// that was tried (from -display or DISPLAY); null or empty when there was
// none.
std::string no_display_message(const char* display);

#endif
