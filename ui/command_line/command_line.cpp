/*
 * Sorts a single argument into a request and builds the texts for help, version and a missing
 * display. Nothing is printed here: the texts are returned to the caller.
 */
#include "command_line/command_line.h"

#include <cstring>

#include "i18n/translate.h"
#include "version.h"

CommandLineRequest own_option(const char* argument, bool optionsEnded) {
    // No argument asks for nothing special, and strcmp below must not get null.
    if (argument == nullptr) {
        return CommandLineRequest::Run;
    }
    // Tested before the names, so that after "--" even "--help" is a file.
    if (optionsEnded) {
        return CommandLineRequest::File;
    }
    if (std::strcmp(argument, "--") == 0) {
        return CommandLineRequest::EndOfOptions;
    }
    if (std::strcmp(argument, "--help") == 0) {
        return CommandLineRequest::Help;
    }
    if (std::strcmp(argument, "--version") == 0) {
        return CommandLineRequest::Version;
    }
    // An empty argument names no file and falls through to Run, as does a lone "-".
    if (argument[0] != '-' && argument[0] != '\0') {
        return CommandLineRequest::File;
    }
    return CommandLineRequest::Run;
}

std::string usage_text() {
    return _(
        "Usage: checkers [OPTION]... [FILE]\n"
        "Play draughts (checkers) on the 8x8 board against the computer or between\n"
        "two players, by Russian or English rules, in a window of its own.\n"
        "FILE, a file of games in PDN, is opened at the start; of a collection of\n"
        "games, the chooser shows the list.\n"
        "\n"
        "      --help      print this help and exit\n"
        "      --version   print the version and exit\n"
        "      --          end of the options: what follows is the FILE, even when\n"
        "                  its name starts with -\n"
        "\n"
        "Every other option is one of the FLTK toolkit's standard options, such as\n"
        "-geometry +X+Y, -display HOST:N, -title TITLE, -name CLASS, -iconic,\n"
        "-fg COLOR, -bg COLOR and -scheme NAME.\n"
        "\n"
        "The manual page tells more: man 6 checkers\n");
}

std::string version_text() {
    // The literals are joined at compile time, so CHECKERS_VERSION must be a string literal.
    return "checkers " CHECKERS_VERSION
           "\n"
           "Copyright (C) 2026 The Checkers developers\n"
           "License: MIT <https://opensource.org/licenses/MIT>\n";
}

std::string no_display_message(const char* display) {
    if (display == nullptr || *display == '\0') {
        return _("checkers: cannot open a display: DISPLAY is not set and no -display was given\n");
    }
    // The name is put in after translation, so a translated text must keep the %s.
    return format_text(_("checkers: cannot open display \"%s\"\n"), display);
}
