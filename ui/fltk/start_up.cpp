#include "fltk/start_up.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "command_line/command_line.h"

namespace {

CommandLineRequest request = CommandLineRequest::Run;
std::string gameFile;
bool optionsEnded = false;

// Called by the toolkit for each argument before it looks for its own
// options in it.
int take_own_option(int, char** argv, int& i) {
    const CommandLineRequest asked = own_option(argv[i], optionsEnded);
    if (asked == CommandLineRequest::Run) {
        return 0;
    }
    if (asked == CommandLineRequest::EndOfOptions) {
        optionsEnded = true;
        ++i;
        return 1;
    }
    if (asked == CommandLineRequest::File) {
        if (gameFile.empty()) {
            gameFile = argv[i];
        }
        ++i;
        return 1;
    }
    if (request == CommandLineRequest::Run) {
        request = asked;
    }
    ++i;
    return 1;
}

// The status of --help and --version: 0, unless the text could not be
// written out (to a full disk, say).
int print_and_end(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}

}  // namespace

std::optional<int> take_command_line(int argc, char** argv) {
    int i = 0;
    // As the toolkit's own Fl::args(argc, argv) does when it meets an option
    // it does not know: print its list of options, and go on.
    if (Fl::args(argc, argv, i, take_own_option) < argc) {
        Fl::error("%s", Fl::help);
    }
    switch (request) {
        case CommandLineRequest::Help:
            return print_and_end(usage_text());
        case CommandLineRequest::Version:
            return print_and_end(version_text());
        case CommandLineRequest::Run:
        case CommandLineRequest::File:
        case CommandLineRequest::EndOfOptions:
            break;
    }
    return std::nullopt;
}

const std::string& file_to_open() {
    return gameFile;
}

bool open_display() {
    // -display has been taken by the toolkit, which puts it into DISPLAY.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs(no_display_message(std::getenv("DISPLAY")).c_str(), stderr);
        return false;
    }
    fl_open_display(display);
    return true;
}
