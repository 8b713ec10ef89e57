// What main does before it builds the window: the command line and the
// connection to the X display.
#ifndef CHECKERS_UI_START_UP_H
#define CHECKERS_UI_START_UP_H

#include <optional>
#include <string>

// Hands the command line to the toolkit, which takes its standard options,
// and answers --help and --version. Returns the exit status when the program
// is to end now, without a window; nothing when it is to go on. An option
// that the toolkit rejects gets the toolkit's own message, and the program
// goes on as it would without this function.
std::optional<int> take_command_line(int argc, char** argv);

// The game file that the command line names, empty when none (the first of
// several).
const std::string& file_to_open();

// Opens the display that -display or DISPLAY names, for the toolkit to use.
// On failure prints one line on stderr that names the display tried, and
// returns false.
bool open_display();

#endif
